"""The shipped skin art, one module per widget kind (and one for the host), each with make(app)."""
