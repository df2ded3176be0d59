#!/usr/bin/env python3
"""The weather provider of the tests: an HTTP server on a loopback address that serves the files
of its folder, which the tests change as they go.

  /feed/<file>      the file, or a 404 page when it is missing
  /search/<file>    the same, for the town search (the query is only logged)
  /silent/<file>    accepts and answers nothing while the folder holds a file "hold", then the file
  /trickle/<file>   the file's headers, then its body a byte every 100 ms, while the client stays
  /hop/<n>/<file>   n redirections in a row, the last one to /feed/<file>
  /away?<address>   a redirection to the address, whatever it names

A file "<file>.gzip" beside a file, holding a number n, makes its answer a gzip-encoded one that
inflates to n megabytes of blanks after "<weather>".
Every connection accepted is appended to the folder's "log" ("CONNECTION"), every request's path
when it arrives ("GET <path>"), when a trickled body has begun ("BODY <path>", after its second
byte) and when its answer has been sent or its client went away ("DONE <path>").
Usage: weather-server.py <address> <port> <folder>
"""
import os
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ADDRESS, PORT, FOLDER = sys.argv[1], int(sys.argv[2]), sys.argv[3]
LOG_LOCK = threading.Lock()


def log(line):
    with LOG_LOCK:
        with open(os.path.join(FOLDER, "log"), "a") as f:
            f.write(line + "\n")


GZIP_LOCK = threading.Lock()
GZIP_ANSWERS = {}


def gzip_answer(megabytes):
    """The compressed answer, made once per size (200 MB of blanks compress to about 200 KB)."""
    with GZIP_LOCK:
        if megabytes not in GZIP_ANSWERS:
            packer = zlib.compressobj(9, zlib.DEFLATED, 31)
            blanks = b" " * (1 << 20)
            parts = [packer.compress(b"<weather>")]
            parts += [packer.compress(blanks) for _ in range(megabytes)]
            parts.append(packer.flush())
            GZIP_ANSWERS[megabytes] = b"".join(parts)
        return GZIP_ANSWERS[megabytes]


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def setup(self):
        log("CONNECTION")
        super().setup()

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def answer(self, body, encoding=None, pause=0):
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not pause:
            self.wfile.write(body)
            return
        for sent, byte in enumerate(body):
            self.wfile.write(bytes([byte]))
            self.wfile.flush()
            if sent == 1:
                log("BODY " + self.path)
            time.sleep(pause)

    def special(self, parts, query):
        """Answers the special paths; False for the others."""
        if parts[1] == "hop" and len(parts) == 4 and parts[2].isdigit():
            hops = int(parts[2])
            self.redirect(f"/hop/{hops - 1}/{parts[3]}" if hops > 1 else f"/feed/{parts[3]}")
        elif parts[1] == "away":
            self.redirect(query)
        else:
            return False
        return True

    def do_GET(self):
        log("GET " + self.path)
        try:
            self.serve()
        except OSError:
            pass  # the client went away
        log("DONE " + self.path)

    def serve(self):
        path, _, query = self.path.partition("?")
        parts = path.split("/")
        if len(parts) > 1 and self.special(parts, query):
            return
        kind, name = (parts[1], parts[2]) if len(parts) == 3 else ("", "")
        if kind == "silent":
            limit = time.time() + 600
            while os.path.exists(os.path.join(FOLDER, "hold")) and time.time() < limit:
                time.sleep(0.05)
        path = os.path.join(FOLDER, os.path.basename(name))
        files = ("feed", "search", "silent", "trickle")
        if kind in files and name and os.path.isfile(path + ".gzip"):
            with open(path + ".gzip") as f:
                self.answer(gzip_answer(int(f.read())), "gzip")
        elif kind in files and name and os.path.isfile(path):
            with open(path, "rb") as f:
                self.answer(f.read(), pause=0.1 if kind == "trickle" else 0)
        else:
            self.send_error(404)  # the server's own HTML error page


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer((ADDRESS, PORT), Handler).serve_forever()
