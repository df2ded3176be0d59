#!/usr/bin/env python3
"""Writes the pictures of the picture check's benchmark into the folder given: for each format the
project decodes, hostile pictures (each made to pass a check of its headers and then hold the
decoder, or holding the most of one kind of element the check allows: frames, extensions, codes,
sub-blocks, scans, tables, segments, pages, strips, tiles) and sound pictures of the same drawn
size, and table.txt, a line a picture: "<sound|hostile> <skin|photo> <file> <what it is>"."""
import os
import random
import struct
import sys
import zlib

TEXT_INFLATED = 992 << 20  # what one compressed text of about 1 MB inflates to


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, rows, chunks=b""):
    """An RGBA PNG of those rows (each after its filter byte), `chunks` before its image data."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunks +
            chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def noisy_rows(width, height):
    """Rows of 6-bit noise, which deflate leaves mostly as literals, as a photograph's rows."""
    table = bytes(64 + (b & 0x3F) for b in range(256))
    generator = random.Random(width * height)
    row = width * 4
    noise = generator.randbytes(row * height).translate(table)
    return b"".join(b"\0" + noise[y * row:(y + 1) * row] for y in range(height))


def zero_rows(width, height):
    return bytes((width * 4 + 1) * height)


def deflated_zeros(size):
    """A deflate stream of `size` zero bytes, made piece by piece."""
    compressor = zlib.compressobj(9)
    piece = bytes(1 << 24)
    out = []
    for _ in range(size // len(piece)):
        out.append(compressor.compress(piece))
    out.append(compressor.compress(bytes(size % len(piece))))
    out.append(compressor.flush())
    return b"".join(out)


def icon(image, entries):
    """An icon file whose entries all name one PNG image."""
    directory = struct.pack("<HHH", 0, 1, entries)
    for _ in range(entries):
        directory += struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(image), 6 + 16 * entries)
    return directory + image


class Bits:
    """Codes packed from the lowest bit up, as a GIF's are."""

    def __init__(self):
        self.value, self.count, self.out = 0, 0, bytearray()

    def write(self, code, size):
        self.value |= code << self.count
        self.count += size
        while self.count >= 8:
            self.out.append(self.value & 0xFF)
            self.value >>= 8
            self.count -= 8

    def bytes(self):
        return bytes(self.out) + (bytes([self.value]) if self.count else b"")


def gif_plain_frame(pixels):
    """The codes of a frame of colour 0 in runs of growing length (1, 2, 3, ... pixels), each
    naming the string the code before added, with a clear code before the table fills; the code
    size follows the decoder's as it reads."""
    clear, end, first = 256, 257, 258
    bits = Bits()
    state = {}

    def reset():
        state.update(size=9, running=first, most=512)

    def emit(code):
        bits.write(code, state["size"])
        if state["running"] < 4097:
            state["running"] += 1
            if state["running"] > state["most"] and state["size"] < 12:
                state["most"] <<= 1
                state["size"] += 1

    reset()
    emit(clear)
    reset()
    left = pixels
    while left > 0:
        emit(0)
        left -= 1
        run = 2
        while left > 0 and first + run - 2 < 4000:
            taken = min(run, left)
            emit(0 if taken == 1 else first + taken - 2)
            left -= taken
            run += 1
        if left > 0:
            emit(clear)
            reset()
    emit(end)
    data = bits.bytes()
    return b"\x08" + sub_blocks(data)


def sub_blocks(data, size=255):
    return b"".join(bytes([len(data[n:n + size])]) + data[n:n + size] for n in range(0, len(data), size)) + b"\0"


def gif_cleared_frame(pixels, every=1):
    """The codes of a frame of colour 0, each pixel a code of its own: of 9 bits after a clear
    code every `every` pixels, as a sound encoder that keeps its codes short may make them (eight
    runs of a clear code and its pixels fill whole bytes); or, with `every` 0, never cleared and
    as wide as the decoder's table makes them."""
    def codes(bits, runs):
        for _ in range(runs):
            bits.write(256, 9)
            for _ in range(every):
                bits.write(0, 9)

    if not every:
        bits = Bits()
        size, running, most = 9, 258, 512
        bits.write(256, 9)
        for _ in range(pixels):
            bits.write(0, size)
            running += 1
            if running > most and size < 12:
                most, size = most << 1, size + 1
        bits.write(257, size)
        return b"\x08" + sub_blocks(bits.bytes())
    unit, tail = Bits(), Bits()
    codes(unit, 8)
    codes(tail, (pixels % (8 * every)) // every)
    for _ in range(pixels % every):
        tail.write(0, 9)
    tail.write(257, 9)
    return b"\x08" + sub_blocks(unit.bytes() * (pixels // (8 * every)) + tail.bytes())


def gif(width, height, frames, controls=True, coder=gif_plain_frame):
    """A GIF of that screen and a palette of 256 greys, its frames (width, height) each drawn
    whole in colour 0 (a frame of no pixels holds no data), each after a control extension when
    `controls` says so, their data coded by `coder`."""
    out = [b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0)]
    out += [bytes([n, n, n]) for n in range(256)]
    coded = {}
    for frame_width, frame_height in frames:
        pixels = frame_width * frame_height
        if pixels not in coded:
            coded[pixels] = coder(pixels) if pixels else b"\x08\0"
        if controls:
            out.append(b"\x21\xF9\x04\x04\x0A\0\0\0")
        out.append(b"\x2C" + struct.pack("<HHHHB", 0, 0, frame_width, frame_height, 0) + coded[pixels])
    return b"".join(out) + b"\x3B"


def gif_in_small_blocks(pixels):
    """A frame's data in sub-blocks of one byte each."""
    coded = gif_plain_frame(pixels)
    data, at = b"", 1
    while coded[at]:
        data += coded[at + 1:at + 1 + coded[at]]
        at += 1 + coded[at]
    return b"\x08" + sub_blocks(data, 1)


def segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


def progressive_jpeg(width, height, bands, repeats, before=b"", first_scan_more=0, between=b""):
    """A progressive grey JPEG of zero blocks: `before` its tables, a scan of the DC coefficients
    (`first_scan_more` bytes past its data), `between`, then a scan of each band of AC
    coefficients (first, last), the bands given `repeats` times; each AC scan is four runs of
    16,384 empty blocks, enough for the largest picture here."""
    blocks = (width // 8) * (height // 8)
    out = b"\xFF\xD8" + before + segment(0xDB, b"\0" + bytes([1] * 64))
    out += segment(0xC2, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    # One code each, '0': a DC difference of nothing, and a run of 2^14 empty blocks and more.
    out += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    out += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\xE0")
    out += segment(0xDA, b"\x01\x01\x00\x00\x00\x00") + bytes((blocks + 7) // 8 + first_scan_more) + between
    runs = (blocks + (1 << 14) - 1) >> 14
    ac = bytes((runs * 15) // 8) + bytes([0xFF >> ((runs * 15) % 8)] if (runs * 15) % 8 else [])
    for _ in range(repeats):
        for first, last in bands:
            out += segment(0xDA, bytes([1, 1, 0, first, last, 0])) + ac
    return out + b"\xFF\xD9"


def tiff(width, height, tile=0):
    """A little-endian grey TIFF of zeros, deflated in one strip or in one tile of that side."""
    data = zlib.compress(bytes((tile or width) * (tile or height)), 9)
    count = 10 if tile else 9
    data_at = 8 + 2 + count * 12 + 4
    layout = [(322, 4, tile), (323, 4, tile), (324, 4, data_at), (325, 4, len(data))] if tile else \
        [(273, 4, data_at), (278, 4, height), (279, 4, len(data))]
    entries = [(256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, 8), (262, 3, 1), (277, 3, 1)] + layout
    entries.sort()
    out = b"II*\0" + struct.pack("<IH", 8, len(entries))
    for tag, kind, value in entries:
        out += struct.pack("<HHII", tag, kind, 1, value)
    return out + struct.pack("<I", 0) + data


def tiff_pieces(width, height, pages=1, tile=0, rows=0):
    """A little-endian grey TIFF of zeros of that many pages, each in tiles of that side or in
    strips of that many rows (all of it: 0), every piece of every page the same deflated piece;
    the pages' offsets of their pieces together, and far from them their counts."""
    rows = rows or height
    across = (width + tile - 1) // tile if tile else 1
    down = (height + (tile or rows) - 1) // (tile or rows)
    pieces = across * down
    data = zlib.compress(bytes(tile * tile if tile else width * rows), 9)
    arrays = 8 + len(data)
    offsets_at = [arrays + 4 * pieces * page for page in range(pages)]
    counts_at = [arrays + 4 * pieces * (pages + page) for page in range(pages)]
    out = b"II*\0" + struct.pack("<I", 0) + data
    if pieces > 1:
        out += struct.pack("<I", 8) * (pieces * pages) + struct.pack("<I", len(data)) * (pieces * pages)
    else:
        offsets_at, counts_at = [8] * pages, [len(data)] * pages
    out = out[:4] + struct.pack("<I", len(out)) + out[8:]
    for page in range(pages):
        layout = [(322, 4, 1, tile), (323, 4, 1, tile), (324, 4, pieces, offsets_at[page]),
                  (325, 4, pieces, counts_at[page])] if tile else \
            [(273, 4, pieces, offsets_at[page]), (278, 4, 1, rows), (279, 4, pieces, counts_at[page])]
        entries = sorted([(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 8), (262, 3, 1, 1),
                          (277, 3, 1, 1)] + layout)
        next_page = len(out) + 2 + 12 * len(entries) + 4
        out += struct.pack("<H", len(entries)) + b"".join(struct.pack("<HHII", *entry) for entry in entries)
        out += struct.pack("<I", next_page if page + 1 < pages else 0)
    return out


def bitmap(width, height, compression=0, data=None):
    """A bitmap file of 24 bits a pixel, or of pixels held as another format."""
    pixels = data if data is not None else bytes(((width * 3 + 3) & ~3) * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, compression, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 54) + info + pixels


def main(folder):
    os.makedirs(folder, exist_ok=True)
    text = chunk(b"zTXt", b"Comment\0\0" + deflated_zeros(TEXT_INFLATED))
    large_png = png(4096, 1024, zero_rows(4096, 1024))
    rows = [
        ("sound", "skin", "png-64.png", "PNG 64 x 64", png(64, 64, noisy_rows(64, 64))),
        ("hostile", "skin", "png-64-text.png", "PNG 64 x 64, a 1 MB text inflating to 992 MB",
         png(64, 64, zero_rows(64, 64), text)),
        ("hostile", "skin", "png-64-texts.png", "PNG 64 x 64, 64 texts inflating to 1 MB each",
         png(64, 64, zero_rows(64, 64), chunk(b"zTXt", b"Comment\0\0" + zlib.compress(bytes(1 << 20), 9)) * 64)),
        ("sound", "skin", "png-512.png", "PNG 512 x 512", png(512, 512, noisy_rows(512, 512))),
        ("hostile", "skin", "png-512-texts.png", "PNG 512 x 512, three such texts",
         png(512, 512, zero_rows(512, 512), text * 3)),
        ("sound", "skin", "png-2048.png", "PNG 2048 x 2048 of noise", png(2048, 2048, noisy_rows(2048, 2048))),
        ("sound", "skin", "ico-4096.ico", "icon: one PNG of 4096 x 1024", icon(large_png, 1)),
        ("hostile", "skin", "ico-256.ico", "icon: 256 entries naming that PNG", icon(large_png, 256)),
        ("sound", "skin", "gif-16.gif", "GIF 16 x 16", gif(16, 16, [(16, 16)])),
        ("sound", "skin", "gif-10.gif", "GIF 10 x 10", gif(10, 10, [(10, 10)])),
        ("hostile", "skin", "gif-10-frames.gif", "GIF 10 x 10, then 41,900 frames of 10 x 10",
         gif(10, 10, [(10, 10)] * 41901)),
        ("sound", "skin", "gif-500.gif", "GIF 500 x 500", gif(500, 500, [(500, 500)])),
        ("sound", "skin", "gif-500-animated.gif", "GIF 500 x 500, 100 frames", gif(500, 500, [(500, 500)] * 100)),
        ("hostile", "photo", "gif-16-frames.gif", "GIF 16 x 16, then 60 frames of 4000 x 4000",
         gif(16, 16, [(16, 16)] + [(4000, 4000)] * 60)),
        ("sound", "skin", "gif-2048.gif", "GIF 2048 x 2048", gif(2048, 2048, [(2048, 2048)])),
        ("hostile", "skin", "gif-2048-empty.gif", "GIF 2048 x 2048, then 280,000 frames of 0 x 0",
         gif(2048, 2048, [(2048, 2048)] + [(0, 0)] * 280000, controls=False)),
        ("hostile", "skin", "gif-2048-comments.gif", "GIF 2048 x 2048, then 280,000 comments",
         gif(2048, 2048, [(2048, 2048)])[:-1] + b"\x21\xFE\x01x\0" * 280000 + b"\x3B"),
        ("hostile", "skin", "gif-2048-cleared.gif", "GIF 2048 x 2048, a clear code a pixel (9.4 MB)",
         gif(2048, 2048, [(2048, 2048)], coder=gif_cleared_frame)),
        ("hostile", "skin", "gif-2048-codes.gif", "GIF 2048 x 2048, a code a pixel",
         gif(2048, 2048, [(2048, 2048)], coder=lambda pixels: gif_cleared_frame(pixels, 0))),
        ("hostile", "skin", "gif-2048-clear-26.gif", "GIF 2048 x 2048, a clear code every 26 pixels",
         gif(2048, 2048, [(2048, 2048)], coder=lambda pixels: gif_cleared_frame(pixels, 26))),
        ("hostile", "skin", "gif-2048-clear-4.gif", "GIF 2048 x 2048, a clear code every 4 pixels",
         gif(2048, 2048, [(2048, 2048)], coder=lambda pixels: gif_cleared_frame(pixels, 4))),
        ("hostile", "skin", "gif-2048-blocks.gif", "GIF 2048 x 2048, its data in 1-byte sub-blocks",
         gif(2048, 2048, [(2048, 2048)], coder=gif_in_small_blocks)),
        ("sound", "skin", "jpeg-4096.jpg", "progressive JPEG 4096 x 1024, 3 scans",
         progressive_jpeg(4096, 1024, [(1, 5), (6, 63)], 1)),
        ("hostile", "skin", "jpeg-4096-scans.jpg", "progressive JPEG 4096 x 1024, 20,000 scans",
         progressive_jpeg(4096, 1024, [(1, 63)], 19999)),
        ("hostile", "skin", "jpeg-4096-passes.jpg", "progressive JPEG 4096 x 1024, 32 scans",
         progressive_jpeg(4096, 1024, [(1, 63)], 31)),
        ("hostile", "skin", "jpeg-4096-tables.jpg", "progressive JPEG 4096 x 1024, 4,000 tables (3.3 MB)",
         progressive_jpeg(4096, 1024, [(1, 5), (6, 63)], 1, before=segment(0xC4, (b"\x10" + bytes([0] * 7 + [255] + [0] * 8) +
                                                                                  bytes(range(255))) * 3) * 4000)),
        ("hostile", "skin", "jpeg-4096-comments.jpg", "progressive JPEG 4096 x 1024 with 100,000 comments",
         progressive_jpeg(4096, 1024, [(1, 5), (6, 63)], 1, between=segment(0xFE, bytes(30)) * 100000)),
        ("hostile", "skin", "jpeg-4096-data.jpg", "progressive JPEG 4096 x 1024, a scan of 63 MB",
         progressive_jpeg(4096, 1024, [(1, 5), (6, 63)], 1, first_scan_more=63 << 20)),
        ("sound", "skin", "jpeg-64.jpg", "progressive JPEG 64 x 64, 3 scans", progressive_jpeg(64, 64, [(1, 5), (6, 63)], 1)),
        ("hostile", "skin", "jpeg-64-scans.jpg", "progressive JPEG 64 x 64, 300 scans", progressive_jpeg(64, 64, [(1, 63)], 299)),
        ("sound", "skin", "tiff-16.tif", "TIFF 16 x 16", tiff(16, 16)),
        ("hostile", "skin", "tiff-16-tile.tif", "TIFF 16 x 16 in one tile of 4096 x 4096", tiff(16, 16, 4096)),
        ("sound", "skin", "tiff-512.tif", "TIFF 512 x 512 in tiles of 16 x 16", tiff_pieces(512, 512, tile=16)),
        ("hostile", "skin", "tiff-512-16-pages.tif", "TIFF of 16 such pages", tiff_pieces(512, 512, pages=16, tile=16)),
        ("hostile", "skin", "tiff-512-256-pages.tif", "TIFF of 256 such pages", tiff_pieces(512, 512, pages=256, tile=16)),
        ("sound", "skin", "tiff-4096.tif", "TIFF 4096 x 1024, one strip", tiff_pieces(4096, 1024)),
        ("hostile", "skin", "tiff-4096-strips.tif", "TIFF 4096 x 1024 in 1,024 strips", tiff_pieces(4096, 1024, rows=1)),
        ("hostile", "skin", "tiff-4096-tiles.tif", "TIFF 4096 x 1024 in 16,384 tiles", tiff_pieces(4096, 1024, tile=16)),
        ("sound", "skin", "bmp-512.bmp", "BMP 512 x 512", bitmap(512, 512)),
        ("hostile", "skin", "bmp-512-png.bmp", "BMP 512 x 512 holding a PNG of three such texts",
         bitmap(512, 512, 5, png(512, 512, zero_rows(512, 512), text * 3))),
    ]
    with open(os.path.join(folder, "table.txt"), "w") as table:
        for kind, limit, name, what, data in rows:
            with open(os.path.join(folder, name), "wb") as picture:
                picture.write(data)
            table.write("%s %s %s %s\n" % (kind, limit, name, what))


if __name__ == "__main__":
    main(sys.argv[1])
