#!/usr/bin/env python3
"""Writes the benchmark's pack: the given number of small skin files (default 100,000) in folders
of 1,000, as a .lixskinpack at the path given first."""
import sys
import zipfile


def main(path, count):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for n in range(count):
            name = "PlugLix/Bench/Skin/Many%03d/Part%06d.txt" % (n // 1000, n)
            archive.writestr(name, "part %d of the benchmark's skin\r\n" % n)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 100000)
