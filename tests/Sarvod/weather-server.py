#!/usr/bin/env python3
"""The weather provider of the tests: an HTTP server on a loopback address that serves the files
of its folder, which the tests change as they go.

  /feed/<file>      the file, or a 404 page when it is missing
  /search/<file>    the same, for the town search (the query is only logged)
  /silent/<file>    accepts and answers nothing while the folder holds a file "hold", then the file

Every request's path is appended to the folder's "log" when it arrives ("GET <path>") and again
when its answer has been sent ("DONE <path>").
Usage: weather-server.py <address> <port> <folder>
"""
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ADDRESS, PORT, FOLDER = sys.argv[1], int(sys.argv[2]), sys.argv[3]
LOG_LOCK = threading.Lock()


def log(line):
    with LOG_LOCK:
        with open(os.path.join(FOLDER, "log"), "a") as f:
            f.write(line + "\n")


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        log("GET " + self.path)
        parts = self.path.split("?")[0].split("/")
        kind, name = (parts[1], parts[2]) if len(parts) == 3 else ("", "")
        if kind == "silent":
            limit = time.time() + 600
            while os.path.exists(os.path.join(FOLDER, "hold")) and time.time() < limit:
                time.sleep(0.05)
        path = os.path.join(FOLDER, os.path.basename(name))
        try:
            if kind in ("feed", "search", "silent") and name and os.path.isfile(path):
                with open(path, "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            else:
                self.send_error(404)  # the server's own HTML error page
        except OSError:
            pass
        log("DONE " + self.path)


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer((ADDRESS, PORT), Handler).serve_forever()
