#!/usr/bin/env python3
"""Draws the shipped skin art of Kavri (PNG files with alpha) from simple shapes.

Run from anywhere: `python3 scripts/make-skin-art.py`. Only the standard library is used, so the
art can be regenerated on any machine; the results are committed under App/.
Every module of scripts/skinart/ that has a make(app) function draws its part: a new widget kind
adds its own module there.
"""
import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
APP = os.path.join(HERE, "..", "App")


def main():
    sys.path.insert(0, HERE)
    import skinart
    for module in pkgutil.iter_modules(skinart.__path__):
        part = importlib.import_module("skinart." + module.name)
        if hasattr(part, "make"):
            part.make(APP)


if __name__ == "__main__":
    main()
