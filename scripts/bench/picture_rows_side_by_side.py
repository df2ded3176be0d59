#!/usr/bin/env python3
"""Puts the rows of two runs of PictureCheckBench (before, then after) side by side, a picture a
line: the read, check and decode before and after, and the share of the decode reading and checking
take after. A run before the check read files whole gives no read of its own."""
import re
import sys

ROW = re.compile(r"^(sound|hostile)\s+(skin|photo)\s+(.*?)\s+(?:read\s+([\d.]+) ms\s+)?check\s+([\d.]+) ms\s+(passes|refused)"
                 r"(?:\s+decode\s+([\d.]+) ms \((\w+)\))?")


def rows(path):
    found = {}
    with open(path) as output:
        for line in output:
            match = ROW.match(line)
            if match:
                kind, _, what, read, check, answer, decode, decoded = match.groups()
                found[(kind, what)] = (read, check, answer, decode if decoded == "ok" else decode and decode + "!")
    return found


def ms(value):
    return "%9s" % (value if value is not None else "-")


def main(before_path, after_path):
    before, after = rows(before_path), rows(after_path)
    print("%-7s %-60s | %9s %9s %9s %-7s | %9s %9s %9s %-7s %7s" % ("", "picture", "read", "check", "decode", "", "read",
                                                                    "check", "decode", "", "r+c/dec"))
    for key, (read, check, answer, decode) in after.items():
        old = before.get(key, (None, None, "-", None))
        share = "%6.1f%%" % (100 * (float(read) + float(check)) / float(decode.rstrip("!"))) if decode else ""
        print("%-7s %-60s | %s %s %s %-7s | %s %s %s %-7s %7s" % (key[0], key[1][:60], ms(old[0]), ms(old[1]), ms(old[3]),
                                                                old[2], ms(read), ms(check), ms(decode), answer, share))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
