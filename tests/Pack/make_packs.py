#!/usr/bin/env python3
"""Writes the zip archives the pack tests read, into the folder given as the only argument.

Each archive is made with python's own zipfile, so the reader under test meets archives it did
not write. A few are damaged on purpose after writing, byte by byte.
"""
import os
import struct
import sys
import zipfile
import zlib

DOS_TIME = (2021, 6, 15, 12, 30, 44)


def unix_times(flags, *seconds):
    """A "UT" extra-field record: a flag byte and the 32-bit times its flags announce."""
    data = bytes([flags]) + b"".join(struct.pack("<i", s) for s in seconds)
    return struct.pack("<HH", 0x5455, len(data)) + data


def entry(name, date_time=DOS_TIME, extra=b"", folder=False, stored=False):
    info = zipfile.ZipInfo(name, date_time)
    info.extra = extra
    info.compress_type = zipfile.ZIP_STORED if stored or folder else zipfile.ZIP_DEFLATED
    info.external_attr = (0o40755 << 16) | 0x10 if folder else 0o644 << 16
    return info


def write(path, entries):
    """entries: (ZipInfo, bytes) pairs; returns the infos as written (offsets filled in)."""
    with zipfile.ZipFile(path, "w") as archive:
        for info, data in entries:
            archive.writestr(info, data)
        return archive.infolist()


def patch(path, offset, data):
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(data)


def data_offset(info):
    return info.header_offset + 30 + len(info.filename.encode()) + len(info.extra)


def break_midway(path, info, data):
    """Replaces the entry's deflated data by a stream that inflates the first half of the data
    and then meets a block of the reserved type, so inflating fails midway."""
    compressor = zlib.compressobj(6, zlib.DEFLATED, -15)
    first_half = compressor.compress(data[:len(data) // 2]) + compressor.flush(zlib.Z_FULL_FLUSH)
    invalid_block = b"\x07"  # final block, type 3
    assert len(first_half) + 1 <= info.compress_size
    patch(path, data_offset(info),
          first_half + invalid_block + b"\0" * (info.compress_size - len(first_half) - 1))


def declare_size(path, name, size):
    """Makes the archive give an entry another extracted size, in its local header and in its
    directory record alike, the data left as it is."""
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        encoded = name.encode()
        at = 0
        while True:
            at = data.find(b"PK", at)
            if at < 0:
                break
            signature = bytes(data[at:at + 4])
            if signature == b"PK\x03\x04" and data[at + 30:at + 30 + len(encoded)] == encoded:
                data[at + 22:at + 26] = struct.pack("<I", size)
            if signature == b"PK\x01\x02" and data[at + 46:at + 46 + len(encoded)] == encoded:
                data[at + 24:at + 28] = struct.pack("<I", size)
            at += 4
        f.seek(0)
        f.write(data)


def unicode_path(name, stored):
    """An Info-ZIP Unicode Path record: version 1, the CRC-32 of the name as stored, the name in
    UTF-8."""
    data = b"\x01" + struct.pack("<I", zlib.crc32(stored)) + name.encode("utf-8")
    return struct.pack("<HH", 0x7075, len(data)) + data


def replace_bytes(path, old, new):
    """Replaces bytes of the archive (a name in its local header and its directory record) by
    others of the same length."""
    assert len(old) == len(new)
    with open(path, "r+b") as f:
        data = f.read()
        assert old in data
        f.seek(0)
        f.write(data.replace(old, new))


def write_zeros(archive, name, megabytes):
    """A large entry of zeros, written a megabyte at a time."""
    with archive.open(entry(name), "w") as f:
        for _ in range(megabytes):
            f.write(bytes(1 << 20))


def settings_text(lines):
    lines = ("Line%d=value %d of the settings\r\n" % (i, i * 7) for i in range(lines))
    return "".join(lines).encode()


def pattern_bytes(count):
    """The same bytes as PatternBytes in the tests."""
    return bytes((i * 31 + i // 7) % 256 for i in range(count))


def main(out):
    os.makedirs(out, exist_ok=True)

    write(os.path.join(out, "nested.lixpack"), [
        (entry("PlugLix/", folder=True), b""),
        (entry("PlugLix/Neu/Skin/Default/Neu.Skin", extra=unix_times(1, 1262304000)),
         b"[NeuSkin]\r\nInitialWidth=150\r\n"),
        (entry("PlugLix/Neu/Trad/Neu.Trad"), b"[EN]\r\nLabel=Neu\r\n"),
        (entry("PlugLix/Neu/Neu.lix"), b"MZ new library"),
        (entry("Kavri.Trad"), b"new texts"),
    ])

    write(os.path.join(out, "times.lixpack"), [
        (entry("all.txt", extra=unix_times(7, 1000000000, 1100000000, 1200000000)), b"all"),
        (entry("dos.txt", date_time=(2019, 3, 4, 5, 6, 8)), b"dos"),
        # announces three times but holds only the write time
        (entry("cut.txt", extra=unix_times(7, 1000000000)), b"cut"),
        (entry("after-other.txt",
               extra=struct.pack("<HH", 0xCAFE, 3) + b"abc" + unix_times(1, 1300000000)), b"x"),
        (entry("folder/", folder=True), b""),
    ])

    write(os.path.join(out, "empty.lixpack"), [])

    with open(os.path.join(out, "notzip.lixpack"), "wb") as f:
        f.write(b"This is not a zip archive, whatever its name says.\r\n" * 20)

    write(os.path.join(out, "loaded.lixpack"), [
        (entry("PlugLix/Pellarn/Skin/Default/Pellarn.Skin"), b"new skin"),
        (entry("PlugLix/Pellarn/Pellarn.lix"), b"new library"),
    ])

    hostile = ["../escape-up.txt", "..\\escape-back.txt", "ok/../../escape-mid.txt",
               "/escape-root.txt", "\\escape-root-back.txt", "C:escape-drive.txt",
               "stream.txt:hidden", "CON", "sub/NUL.txt", "COM1.log", "trailing-dot.",
               "deep/" + "y" * 240 + ".txt", "long/" + "z" * 300 + ".txt",
               "tab\there.txt", "pipe|and?.txt",
               # the installation's own journal, its write, and its staging, whatever the separators
               "KavriPack.Journal", "kavripack.journal.new", "Temp/KVP1F.tmp/0/3.old",
               "Temp//kvp1F.tmp/0/2.old", "Temp\\/kvp1F.tmp//0/1.old"]
    write(os.path.join(out, "hostile.lixpack"),
          [(entry("ok/good.txt"), b"good")]
          + [(entry(name), b"evil") for name in hostile]
          # a folder entry whose name would be lines of the installation's journal
          + [(entry("x||0|0\r\nPhase=checking\r\nPack=z/", folder=True), b"")]
          + [(entry("ok/also.txt"), b"also")])

    broken = os.path.join(out, "broken.lixpack")
    infos = write(broken, [
        (entry("Kavri.ini"), settings_text(4000)),
        (entry("fine.txt"), b"fine"),
    ])
    break_midway(broken, infos[0], settings_text(4000))

    data = os.path.join(out, "data.lixpack")
    infos = write(data, [
        (entry("data.bin"), pattern_bytes(40000)),
        (entry("bad.bin"), settings_text(4000)),
        (entry("first.txt"), b"first"),
        (entry("badheader.txt"), b"bad header"),
    ])
    break_midway(data, infos[1], settings_text(4000))
    patch(data, infos[3].header_offset, b"PK\x09\x09")  # no local header signature

    skin = "PlugLix/Pellarn/Skin/"
    liar = os.path.join(out, "liar.lixskinpack")
    write(liar, [
        (entry(skin + "Liar/Pellarn.Skin"), b"[PellarnSkin]\r\n"),
        (entry(skin + "Liar/Back.png"), pattern_bytes(2 << 20)),
    ])
    declare_size(liar, skin + "Liar/Back.png", 1000)

    with zipfile.ZipFile(os.path.join(out, "toolarge.lixskinpack"), "w") as archive:
        archive.writestr(entry(skin + "Huge/Pellarn.Skin"), b"[PellarnSkin]\r\n")
        write_zeros(archive, skin + "Huge/Back.png", 150)
        write_zeros(archive, skin + "Huge/Front.png", 150)

    # A new skin and texts for the stub library Good, which replace its own, with a folder entry
    # and two hundred files in a folder the pack makes.
    good = "PlugLix/Good/"
    write(os.path.join(out, "upgrade.lixskinpack"),
          [(entry(good + "Skin/Default/Good.Skin"), b"new skin"),
           (entry(good + "Skin/Blue/", folder=True), b"")]
          + [(entry(good + "Skin/Blue/Part%03d.txt" % n), b"part %d" % n) for n in range(200)]
          + [(entry(good + "Trad/Good.Trad"), b"new texts")])

    # Names that python marks as UTF-8 (general purpose bit 11) since they are not ASCII, and
    # names given in UTF-8 by a Unicode Path record beside an ASCII one.
    names = os.path.join(out, "names.lixpack")
    write(names, [
        (entry("caf\u00e9.txt"), b"cafe"),
        (entry("Skin/\u00c9t\u00e9/", folder=True), b""),
        (entry("Skin/\u00c9t\u00e9/Back.png"), b"back"),
        (entry("\u65e5\u672c.txt"), b"not in the code page"),
        (entry("\u0100.txt"), b"A with a macron: only a look-alike in the code page"),
        (entry("naive.txt", extra=unicode_path("na\u00efve.txt", b"naive.txt")), b"naive"),
        (entry("stale.txt", extra=unicode_path("other.txt", b"renamed since")), b"stale"),
        # more bytes than a name may hold, fewer characters once in the code page (in two parts:
        # Linux, under Wine, takes no more than 255 bytes of UTF-8 in a part)
        (entry("Long/" + "\u00e9" * 60 + "/" + "\u00e9" * 70 + ".txt"), b"long"),
        (entry("bad\u00e9.txt"), b"not UTF-8"),
    ])
    replace_bytes(names, "bad\u00e9".encode(), b"bad\xc3\x28")

    # A file named like a folder the pack makes, before it or after it.
    write(os.path.join(out, "filefolder.lixpack"), [
        (entry("QC/a.txt"), b"a"), (entry("QC/b.txt"), b"b"), (entry("QC"), b"file"),
    ])
    write(os.path.join(out, "folderfile.lixpack"), [
        (entry("QC"), b"file"), (entry("qc/a.txt"), b"a"), (entry("QC/", folder=True), b""),
    ])

    # One file named twice: in two letter cases, and with a doubled separator.
    write(os.path.join(out, "twice.lixtradpack"), [
        (entry("Texts/Pellarn.Trad"), b"first"),
        (entry("a/b.txt"), b"one"),
        (entry("TEXTS/PELLARN.TRAD"), b"second"),
        (entry("a//b.txt"), b"two"),
    ])

    write(os.path.join(out, "skipped.lixpack"), [(entry("CON"), b"x"), (entry("sub/x?.txt"), b"y")])

    write(os.path.join(out, "many.lixskinpack"),
          [(entry(skin + "Many/Part%04d.txt" % n), b"part") for n in range(5001)])

    open(os.path.join(out, "stamp"), "w").close()


if __name__ == "__main__":
    main(sys.argv[1])
