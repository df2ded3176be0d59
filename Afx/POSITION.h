#pragma once
// POSITION: an opaque place in a collection, handed out by the collection and handed back to it.
// A distinct pointer type, so a position cannot be mixed up with an index or a plain pointer.
struct __POSITION
{
};
typedef __POSITION* POSITION;
