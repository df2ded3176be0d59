#!/usr/bin/env python3
"""A scripted POP3 server for the mail widget's tests.

Listens on ADDRESS:110. At each connection it plays the case named in DIR/case (a word, and the
count that STAT gives; "normal 3" when the file is missing) and appends what it receives to
DIR/log, one command a line, after a line "connect". The test writes DIR/case before a check and
reads DIR/log after it. Runs until it is killed.
"""
import os
import socket
import sys
import threading
import time

ADDRESS, FOLDER = sys.argv[1], sys.argv[2]
LOG = os.path.join(FOLDER, "log")

GREETINGS = {
    "normal": [b"+OK scripted ready\r\n"],
    "pass-err": [b"+OK scripted ready\r\n"],
    "greeting-errx": [b"-ERRx but not an error\r\n"],
    # One line in two segments: the client must wait for its end before answering.
    "split-greeting": [b"+OK scr", b"ipted ready\r\n"],
    # The greeting and the answer to USER in one segment: USER then gets nothing more.
    "replies-ahead": [b"+OK scripted ready\r\n+OK user accepted\r\n"],
    "long-greeting": [b"+OK " + b"x" * 30000 + b"\r\n"],
    "stat-no-number": [b"+OK scripted ready\r\n"],
}


def log(line):
    with open(LOG, "a") as f:
        f.write(line + "\n")


def read_case():
    try:
        with open(os.path.join(FOLDER, "case")) as f:
            words = f.read().split()
    except OSError:
        words = []
    return (words[0] if words else "normal"), (words[1] if len(words) > 1 else "3")


def read_line(conn, pending):
    while b"\r\n" not in pending:
        data = conn.recv(4096)
        if not data:
            return None, b""
        pending += data
    line, _, rest = pending.partition(b"\r\n")
    return line.decode("latin-1"), rest


def answer(case, count, command):
    verb = command.split(" ")[0].lower()
    if verb == "user" and case == "replies-ahead":
        return b""
    if verb == "pass" and case == "pass-err":
        return b"-ERR wrong password\r\n"
    if verb == "stat":
        return b"+OK\r\n" if case == "stat-no-number" else b"+OK %s 4567\r\n" % count.encode()
    if verb == "quit":
        return b"+OK bye\r\n"
    return b"+OK\r\n"


def ended(case, reply):
    """Every line as the case ends it: "bare-lf" ends them with LF alone."""
    return reply.replace(b"\r\n", b"\n") if case == "bare-lf" else reply


def serve(conn):
    case, count = read_case()
    log("connect")
    with conn:
        if case == "close":
            return
        if case == "silent":
            # Accepts and never answers, until the client gives up.
            while conn.recv(4096):
                pass
            log("closed")
            return
        for segment in GREETINGS.get(case, GREETINGS["normal"]):
            conn.sendall(ended(case, segment))
            time.sleep(0.3)
        pending = b""
        while True:
            line, pending = read_line(conn, pending)
            if line is None:
                log("closed")
                return
            log(line)
            try:
                conn.sendall(ended(case, answer(case, count, line)))
            except OSError:
                return
            if line.lower() == "quit":
                return


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((ADDRESS, 110))
    server.listen(8)
    with open(os.path.join(FOLDER, "ready"), "w"):
        pass
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
