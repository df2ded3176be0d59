#!/usr/bin/env python3
"""Writes the pictures of the picture check's benchmark into the folder given: for each format the
project decodes, hostile pictures (each made to pass a check of its headers and then hold the
decoder) and sound pictures of the same size, and table.txt, a line a picture:
"<sound|hostile> <skin|photo> <file> <what it is>".

The generated rows (GENERATED): for each format and each kind of element it holds, a picture
holding the most of it the check allows beside what it draws, and a sound picture of the same
drawn size. A row is (format, element, width, height, builder): the builder makes the picture of
that drawn size holding the most of the element, given the room the check leaves it."""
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
    return icon_of([image], entries)


def icon_of(images, entries=None):
    """An icon file of those images, or of `entries` entries all naming the first."""
    count = entries or len(images)
    directory = struct.pack("<HHH", 0, 1, count)
    offset = 6 + 16 * count
    for n in range(count):
        image = images[0] if entries else images[n]
        side = 0 if image[:8] == b"\x89PNG\r\n\x1a\n" else struct.unpack("<i", image[4:8])[0]
        directory += struct.pack("<BBBBHHII", side & 0xFF, side & 0xFF, 0, 0, 1, 32, len(image), offset)
        offset += 0 if entries else len(image)
    return directory + b"".join(images[:1] if entries else images)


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


def gif_noise_frame(pixels):
    """The codes of a frame of random colours as an everyday encoder makes them: strings looked up
    as they grow, the codes widening with the decoder's table, a clear code when it is full; about
    a code a pixel, the most data a sound frame takes."""
    indices = random.Random(pixels).randbytes(pixels)
    bits = Bits()
    size, running, table = 9, 258, {}
    bits.write(256, size)
    current = indices[0]
    for index in indices[1:]:
        grown = current << 8 | index
        if grown in table:
            current = table[grown]
            continue
        bits.write(current, size)
        current = index
        if running < 4095:
            table[grown] = running
            running += 1
            if running > 1 << size:
                size += 1
        else:
            bits.write(256, size)
            size, running, table = 9, 258, {}
    bits.write(current, size)
    bits.write(257, size)
    return b"\x08" + sub_blocks(bits.bytes())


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


def tiff_pieces(width, height, pages=1, tile=0, rows=0, tile_length=0):
    """A little-endian grey TIFF of zeros of that many pages, each in tiles of that side (or that
    width and length) or in strips of that many rows (all of it: 0), every piece of every page the
    same deflated piece; the pages' offsets of their pieces together, and far from them their
    counts."""
    rows = rows or height
    tile_length = tile_length or tile
    across = (width + tile - 1) // tile if tile else 1
    down = (height + (tile_length or rows) - 1) // (tile_length or rows)
    pieces = across * down
    data = zlib.compress(bytes(tile * tile_length if tile else width * rows), 9)
    arrays = 8 + len(data)
    offsets_at = [arrays + 4 * pieces * page for page in range(pages)]
    counts_at = [arrays + 4 * pieces * (pages + page) for page in range(pages)]
    out = b"II*\0" + struct.pack("<I", 0) + data
    if pieces > 1:
        out += struct.pack("<I", 8) * (pieces * pages) + struct.pack("<I", len(data)) * (pieces * pages)
    else:
        offsets_at, counts_at = [8] * pages, [len(data)] * pages
    out = [out[:4] + struct.pack("<I", len(out)) + out[8:]]
    at = len(out[0])
    for page in range(pages):
        layout = [(322, 4, 1, tile), (323, 4, 1, tile_length), (324, 4, pieces, offsets_at[page]),
                  (325, 4, pieces, counts_at[page])] if tile else \
            [(273, 4, pieces, offsets_at[page]), (278, 4, 1, rows), (279, 4, pieces, counts_at[page])]
        entries = sorted([(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 8), (262, 3, 1, 1),
                          (277, 3, 1, 1)] + layout)
        at += 2 + 12 * len(entries) + 4
        out.append(struct.pack("<H", len(entries)) + b"".join(struct.pack("<HHII", *entry) for entry in entries) +
                   struct.pack("<I", at if page + 1 < pages else 0))
    return b"".join(out)


def bitmap(width, height, compression=0, data=None):
    """A bitmap file of 24 bits a pixel, or of pixels held as another format."""
    pixels = data if data is not None else bytes(((width * 3 + 3) & ~3) * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, compression, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 54) + info + pixels


# The check's bounds (CPictureFile, PngChunks, BitmapBits, GifFrames, JpegScans, TiffPages): a
# file holds no more than a sound one of its pixels and room beside; a PNG's image data no more
# than its rows, a sixteenth more and room; an icon file's images 9 bytes a pixel, together no more
# than the limit's pixels; a JPEG 8 bytes a pixel and room for its segments, its scans 2 bytes a
# sample; a TIFF's first page
# alone is read, where it lies, which takes what its pieces may take, twice its samples and room
# (a grey page of one strip here), its other pages never read, whatever their size; the tiles
# a row of it crosses, each expanded again for every row, cost a tile's bytes and 64 each time,
# and those with its pixels at TIFF_EXPANDED_BYTES_PER_PIXEL bytes a pixel no more than the
# limit's pixels and a quarter; a GIF is read no further than its first frame, whose clear codes
# cost no more than an eighth of its pixels and 2^19 more at 28 pixels each, whose data takes no
# more than 12 bits for each pixel and clear code, in no more sub-blocks than that data needs in
# full ones and 2^16 more; a header's reader takes 4,096 steps, a JPEG 4,096 segments drawn from,
# a TIFF directory 4,096 entries; a PNG's or JPEG's chunks or segments left out are passed over
# unread, 4,096 at most.
OTHER_BYTES_ROOM = 1 << 20
# Of that room, what a small picture's check reads: as much as its first read and 16 bytes a pixel
# (a JPEG's tables likewise, 4 MB at most).
FIRST_READ, READ_ROOM_PER_PIXEL = 64 << 10, 16
DATA_ROOM = 64 << 10
ICON_BYTES_PER_PIXEL = 9
SKIN_PIXELS = 4096 * 1024
JPEG_BYTES_PER_SAMPLE, JPEG_SEGMENTS_ROOM = 2, 4 << 20
JPEG_BYTES_PER_PIXEL = 4 * JPEG_BYTES_PER_SAMPLE
TIFF_DATA_ROOM = 1 << 20
TIFF_EXPANSION_BYTES, TIFF_EXPANDED_BYTES_PER_PIXEL = 64, 16
GIF_CLEAR_CODE_COST, GIF_CLEAR_CODES_SHARE, GIF_CLEAR_CODES_ROOM = 28, 8, 1 << 19
GIF_SUB_BLOCKS_ROOM = 1 << 16
MOST_STEPS = 4096
# A PNG's chunks and a JPEG's segments left out: passed over unread, 4,096 at most.
MOST_LEFT_OUT = 4096


def png_most_data(width, height):
    """The most image data of an RGBA PNG of that size: its rows, a sixteenth more and room."""
    rows = (4 * width + 1) * height
    return rows + rows // 16 + DATA_ROOM


def read_room(pixels, most=OTHER_BYTES_ROOM):
    """What a picture of that many pixels may carry beside them that is read: as much as the first
    read and 16 bytes a pixel, no more than `most`."""
    return min(most, FIRST_READ + READ_ROOM_PER_PIXEL * pixels)


def room(kind, width, height, sound, images=1):
    """The bytes a file of that format and drawn size (of images of that size) may hold beside the
    sound picture `sound`, and read."""
    pixels = width * height * images
    most = {"PNG": 8 + 25 + png_most_data(width, height) + 12,
            "ICO": ICON_BYTES_PER_PIXEL * pixels,
            "BMP": 54 + ((3 * width + 3) & ~3) * height,
            "JPEG": JPEG_BYTES_PER_PIXEL * pixels + read_room(pixels, JPEG_SEGMENTS_ROOM),
            "TIFF": 2 * (pixels + 1) + TIFF_DATA_ROOM}[kind]
    return most + read_room(pixels) - len(sound)


def png_sound(width, height):
    return png(width, height, zero_rows(width, height))


def png_with_chunks(width, height, kind, data):
    """As many chunks of that kind before the image data as the check allows, each of `data` and
    as much more as the file's room leaves them."""
    sound = png_sound(width, height)
    count = min(MOST_LEFT_OUT, room("PNG", width, height, sound) // len(chunk(kind, data)))
    more = room("PNG", width, height, sound) // count - len(chunk(kind, data))
    return png(width, height, zero_rows(width, height), chunk(kind, data + bytes(more)) * count)


def png_with_data(width, height, data):
    """A PNG of that size whose image data (deflated rows) is `data`, in chunks of 64 KB."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    chunks = b"".join(chunk(b"IDAT", data[n:n + 65536]) for n in range(0, len(data), 65536))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunks + chunk(b"IEND", b"")


def png_empty_blocks(width, height):
    """Image data padded with empty stored blocks to the most it may take."""
    rows = zero_rows(width, height)
    data = zlib.compress(rows, 9)
    blocks = (png_most_data(width, height) - len(data)) // 5
    return png_with_data(width, height, data[:2] + b"\0\0\0\xFF\xFF" * blocks + data[2:])


def png_data_twice(width, height):
    """Image data inflating to twice its rows, the most it may."""
    rows = zero_rows(width, height)
    return png_with_data(width, height, zlib.compress(rows + bytes(len(rows) - 16), 9))


def png_empty_data_chunks(width, height):
    """As many empty image data chunks after the data as the check allows."""
    sound = png_sound(width, height)
    empty = chunk(b"IDAT", b"")
    return sound[:-12] + empty * min(MOST_LEFT_OUT, room("PNG", width, height, sound) // len(empty)) + sound[-12:]


def png_second_run(width, height):
    """A second run of image data, which the decoder does not read, as large as the check allows."""
    sound = png_sound(width, height)
    junk = chunk(b"tEXt", b"a\0b") + chunk(b"IDAT", bytes(room("PNG", width, height, sound) - 40))
    return sound[:-12] + junk + sound[-12:]


def icon_images(width, height):
    """Distinct PNG images of that size, as many as the limit's pixels take together."""
    images = [png(width, height, zero_rows(width, height), chunk(b"tEXt", b"n\0%d" % n))
              for n in range(SKIN_PIXELS // (width * height))]
    return icon_of(images)


def icon_left_out(width, height):
    """The first image of that size, then a second of the same size carrying as many texts as
    the file may hold."""
    first = png_sound(width, height)
    text = chunk(b"tEXt", b"a\0b")
    second = png(width, height, zero_rows(width, height), text * ((room("ICO", width, height, first, 2) - 256 - len(first)) // len(text)))
    return icon_of([first, second])


def bitmap_runs(width, height, code):
    """An 8-bit run-length encoded bitmap of `code` (two bytes, or four for a step) repeated as
    often as its rows can take, each row ended."""
    per_row = (2 * width) // len(code)
    data = (code * per_row + b"\0\0") * height + b"\0\1"
    table = b"".join(bytes([n, n, n, 0]) for n in range(256))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(table) + len(data), 0, 0, 54 + len(table)) + info + table + data


def bitmap_after(width, height):
    """A bitmap followed by as many bytes as the file may hold."""
    sound = bitmap(width, height)
    return sound + bytes(room("BMP", width, height, sound))


def gif_sound(width, height):
    return gif(width, height, [(width, height)])


def gif_comments_before(width, height):
    """A comment before the first frame of as many full sub-blocks as a header's reader steps over."""
    sound = gif_sound(width, height)
    comment = b"\x21\xFE" + (b"\xFF" + bytes(255)) * (MOST_STEPS - 8) + b"\0"
    return sound[:13 + 768] + comment + sound[13 + 768:]


def gif_later_frames(width, height):
    """After a sound first frame, four of a code of 12 bits a pixel, 24 MB: never read."""
    later = gif(width, height, [(width, height)] * 4, coder=lambda p: gif_cleared_frame(p, 0))
    return gif_sound(width, height)[:-1] + later[13 + 768:]


def gif_clear_codes(width, height):
    """A clear code as often as their cost to the decoder allows, every pixels // clears pixels."""
    pixels = width * height
    clears = (pixels // GIF_CLEAR_CODES_SHARE + GIF_CLEAR_CODES_ROOM) // GIF_CLEAR_CODE_COST
    return gif(width, height, [(width, height)], coder=lambda p: gif_cleared_frame(p, -(-pixels // clears)))


def gif_wide_codes(width, height):
    """A code of 12 bits a pixel, never cleared."""
    return gif(width, height, [(width, height)], coder=lambda p: gif_cleared_frame(p, 0))


def gif_small_blocks(width, height):
    """Those codes in as many sub-blocks as the check takes: as many of a byte as the room allows,
    the rest full."""
    def coder(pixels):
        coded = gif_cleared_frame(pixels, 0)
        data, at = [], 1
        while coded[at]:
            data.append(coded[at + 1:at + 1 + coded[at]])
            at += 1 + coded[at]
        data = b"".join(data)
        most = -(-len(data) // 255) + GIF_SUB_BLOCKS_ROOM
        short = GIF_SUB_BLOCKS_ROOM
        while short + 1 + -(-(len(data) - short - 1) // 255) <= most:
            short += 1
        return b"\x08" + sub_blocks(data[:short], 1)[:-1] + sub_blocks(data[short:])
    return gif(width, height, [(width, height)], coder=coder)


def jpeg_sound(width, height):
    return progressive_jpeg(width, height, [(1, 5), (6, 63)], 1)


def jpeg_scans(width, height):
    """As many scans of its one component as pass over the limit's pixels 32 times, 300 at most."""
    scans = min(300, 32 * SKIN_PIXELS // (width * height))
    return progressive_jpeg(width, height, [(1, 63)], scans - 1)


def jpeg_tables(width, height):
    """Tables before its frame, as many as a header's reader steps over."""
    table = segment(0xC4, (b"\x10" + bytes([0] * 7 + [255] + [0] * 8) + bytes(range(255))) * 3)
    return progressive_jpeg(width, height, [(1, 5), (6, 63)], 1, before=table * (MOST_STEPS - 8))


def jpeg_comments(width, height):
    """Comments after its first scan, as many as the check passes over, as large as the file's room
    leaves them."""
    sound = jpeg_sound(width, height)
    each = min(65533, room("JPEG", width, height, sound) // MOST_LEFT_OUT - 4)
    return progressive_jpeg(width, height, [(1, 5), (6, 63)], 1, between=segment(0xFE, bytes(each)) * MOST_LEFT_OUT)


def jpeg_scan_data(width, height):
    """Its first scan's data followed by as many bytes as its scans may take beside its tables:
    twice a byte for each of its samples (grey: one a pixel)."""
    sound = jpeg_sound(width, height)
    return progressive_jpeg(width, height, [(1, 5), (6, 63)], 1,
                            first_scan_more=JPEG_BYTES_PER_SAMPLE * width * height + JPEG_SEGMENTS_ROOM - len(sound))


def tiff_pages(width, height):
    """Pages after its first, each as it, twice as many as a file of its pixels may hold: never
    read."""
    sound = tiff_pieces(width, height)
    page = len(tiff_pieces(width, height, pages=2)) - len(sound)
    return tiff_pieces(width, height, pages=1 + 2 * room("TIFF", width, height, sound) // page)


def tiff_most_tiles(width, height):
    """Grey tiles, as many as the check takes: of the tiles' widths and lengths whose whole tiles
    hold no more than the limit's pixels, the one of most tiles whose expansions again (every row
    but a tile's first expands again each tile it crosses, when it crosses more than one) cost
    within what the page's pixels leave of the limit's and a quarter."""
    def tiles(side, size):
        return (size + side - 1) // side

    best = (0, 0, 0)
    for tile_width in range(16, width + 16, 16):
        for tile_length in range(16, height + 16, 16):
            across, down = tiles(tile_width, width), tiles(tile_length, height)
            pixels = across * down * tile_width * tile_length
            expanded = (height - down) * across * (tile_width * tile_length + TIFF_EXPANSION_BYTES) if across > 1 else 0
            if pixels <= SKIN_PIXELS and \
                    expanded <= TIFF_EXPANDED_BYTES_PER_PIXEL * (SKIN_PIXELS + SKIN_PIXELS // 4 - pixels):
                best = max(best, (across * down, tile_width, tile_length))
    return tiff_pieces(width, height, tile=best[1], tile_length=best[2])


def tiff_entries(width, height):
    """Entries of no known meaning, to as many as a directory may hold."""
    sound = tiff(width, height)
    count = struct.unpack("<H", sound[8:10])[0]
    extra = MOST_STEPS - count
    entries = sound[10:10 + 12 * count] + b"".join(struct.pack("<HHII", 60000 + n, 3, 1, 0) for n in range(extra))
    data_at = 8 + 2 + MOST_STEPS * 12 + 4
    entries = entries.replace(struct.pack("<HHII", 273, 4, 1, 8 + 2 + count * 12 + 4), struct.pack("<HHII", 273, 4, 1, data_at))
    return sound[:8] + struct.pack("<H", MOST_STEPS) + entries + struct.pack("<I", 0) + sound[10 + 12 * count + 4:]


GENERATED = [
    ("PNG", "private chunks", 64, 64, lambda w, h: png_with_chunks(w, h, b"prVt", b"")),
    ("PNG", "private chunks", 1024, 1024, lambda w, h: png_with_chunks(w, h, b"prVt", b"")),
    ("PNG", "texts", 64, 64, lambda w, h: png_with_chunks(w, h, b"tEXt", b"a\0b")),
    ("PNG", "texts", 1024, 1024, lambda w, h: png_with_chunks(w, h, b"tEXt", b"a\0b")),
    ("PNG", "compressed texts of 1 MB", 64, 64,
     lambda w, h: png_with_chunks(w, h, b"zTXt", b"Comment\0\0" + zlib.compress(bytes(1 << 20), 9))),
    ("PNG", "empty image data chunks after its data", 1024, 1024, png_empty_data_chunks),
    ("PNG", "image data after a text (not read)", 1024, 1024, png_second_run),
    ("PNG", "empty deflate blocks", 1024, 1024, png_empty_blocks),
    ("PNG", "inflated image data", 1024, 1024, png_data_twice),
    ("ICO", "PNG images", 256, 256, icon_images),
    ("ICO", "texts in an image not drawn", 256, 256, icon_left_out),
    ("BMP", "runs of one pixel", 1024, 1024, lambda w, h: bitmap_runs(w, h, b"\x01\x07")),
    ("BMP", "steps of no pixel", 1024, 1024, lambda w, h: bitmap_runs(w, h, b"\0\2\0\0")),
    ("BMP", "bytes after its bits", 1024, 1024, bitmap_after),
    ("GIF", "comments before its frame", 2048, 2048, gif_comments_before),
    ("GIF", "later frames (never read)", 2048, 2048, gif_later_frames),
    ("GIF", "clear codes", 2048, 2048, gif_clear_codes),
    ("GIF", "codes of 12 bits", 2048, 2048, gif_wide_codes),
    ("GIF", "sub-blocks (of a byte, then full)", 2048, 2048, gif_small_blocks),
    ("JPEG", "scans", 4096, 1024, jpeg_scans),
    ("JPEG", "tables", 4096, 1024, jpeg_tables),
    ("JPEG", "comments (left out)", 4096, 1024, jpeg_comments),
    ("JPEG", "scan data", 4096, 1024, jpeg_scan_data),
    ("JPEG", "scans", 64, 64, jpeg_scans),
    ("TIFF", "pages (never read)", 4096, 1024, tiff_pages),
    ("TIFF", "strips", 4096, 1024, lambda w, h: tiff_pieces(w, h, rows=1)),
    ("TIFF", "tiles", 4096, 1024, tiff_most_tiles),
    ("TIFF", "tiles", 768, 768, tiff_most_tiles),
    ("TIFF", "directory entries", 4096, 1024, tiff_entries),
]
SOUND = {"PNG": png_sound, "ICO": lambda w, h: icon_of([png_sound(w, h)]), "BMP": bitmap, "GIF": gif_sound, "JPEG": jpeg_sound,
         "TIFF": tiff_pieces}


def generated_rows():
    """The generated pictures, each after a sound one of its format and drawn size."""
    rows, sound_made = [], set()
    for kind, element, width, height, build in GENERATED:
        size = "%d x %d" % (width, height)
        if (kind, width, height) not in sound_made:
            sound_made.add((kind, width, height))
            rows.append(("sound", "skin", "gen-%s-%dx%d.%s" % (kind.lower(), width, height, kind.lower()),
                         "%s %s" % (kind, size), SOUND[kind](width, height)))
        slug = "-".join("".join(c for c in word if c.isalnum()) for word in element.split())
        name = "gen-%s-%dx%d-%s.%s" % (kind.lower(), width, height, slug, kind.lower())
        rows.append(("hostile", "skin", name, "%s %s, most %s" % (kind, size, element), build(width, height)))
    return rows


def issue_rows():
    """The PNGs the check before let through and the decoder was held by: empty private chunks or
    texts, as many as it let 16-bit RGBA of 4096 x 1024 and RGBA of 1024 x 1024 carry, or fewer."""
    def deep(carried):
        header = struct.pack(">IIBBBBB", 4096, 1024, 16, 6, 0, 0, 0)
        rows = bytes((4096 * 8 + 1) * 1024)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + carried + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))
    text = chunk(b"tEXt", b"Comment\0a text")
    return [
        ("sound", "skin", "issue-png-4096.png", "PNG 4096 x 1024 of 16-bit RGBA", deep(b"")),
        ("hostile", "skin", "issue-png-4096-chunks.png", "the same, 16,565 empty private chunks",
         deep(chunk(b"prVt", b"") * 16565)),
        ("hostile", "skin", "issue-png-4096-texts.png", "the same, 16,000 texts", deep(text * 16000)),
        ("hostile", "skin", "issue-png-4096-1000-texts.png", "the same, 1,000 texts", deep(text * 1000)),
        ("sound", "skin", "issue-png-1024.png", "PNG 1024 x 1024", png(1024, 1024, zero_rows(1024, 1024))),
        ("hostile", "skin", "issue-png-1024-chunks.png", "the same, 2,277 empty private chunks",
         png(1024, 1024, zero_rows(1024, 1024), chunk(b"prVt", b"") * 2277)),
    ]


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
        ("sound", "skin", "gif-2048-noise.gif", "GIF 2048 x 2048 of noise", gif(2048, 2048, [(2048, 2048)], coder=gif_noise_frame)),
        ("hostile", "skin", "gif-2048-empty.gif", "GIF 2048 x 2048, then 280,000 frames of 0 x 0",
         gif(2048, 2048, [(2048, 2048)] + [(0, 0)] * 280000, controls=False)),
        ("hostile", "skin", "gif-2048-comments.gif", "GIF 2048 x 2048, then 280,000 comments",
         gif(2048, 2048, [(2048, 2048)])[:-1] + b"\x21\xFE\x01x\0" * 280000 + b"\x3B"),
        ("hostile", "skin", "gif-2048-cleared.gif", "GIF 2048 x 2048, a clear code a pixel (9.4 MB)",
         gif(2048, 2048, [(2048, 2048)], coder=gif_cleared_frame)),
        ("hostile", "skin", "gif-2048-clear-4.gif", "GIF 2048 x 2048, a clear code every 4 pixels",
         gif(2048, 2048, [(2048, 2048)], coder=lambda pixels: gif_cleared_frame(pixels, 4))),
        ("hostile", "skin", "jpeg-4096-scans.jpg", "progressive JPEG 4096 x 1024, 20,000 scans",
         progressive_jpeg(4096, 1024, [(1, 63)], 19999)),
        ("sound", "skin", "tiff-16.tif", "TIFF 16 x 16", tiff(16, 16)),
        ("hostile", "skin", "tiff-16-tile.tif", "TIFF 16 x 16 in one tile of 4096 x 4096", tiff(16, 16, 4096)),
        ("sound", "skin", "tiff-512.tif", "TIFF 512 x 512 in tiles of 16 x 16", tiff_pieces(512, 512, tile=16)),
        ("hostile", "skin", "tiff-512-16-pages.tif", "TIFF of 16 such pages", tiff_pieces(512, 512, pages=16, tile=16)),
        ("hostile", "skin", "tiff-512-256-pages.tif", "TIFF of 256 such pages", tiff_pieces(512, 512, pages=256, tile=16)),
        ("sound", "skin", "bmp-512.bmp", "BMP 512 x 512", bitmap(512, 512)),
        ("hostile", "skin", "bmp-512-png.bmp", "BMP 512 x 512 holding a PNG of three such texts",
         bitmap(512, 512, 5, png(512, 512, zero_rows(512, 512), text * 3))),
    ]
    rows += issue_rows() + generated_rows()
    with open(os.path.join(folder, "table.txt"), "w") as table:
        for kind, limit, name, what, data in rows:
            with open(os.path.join(folder, name), "wb") as picture:
                picture.write(data)
            table.write("%s %s %s %s\n" % (kind, limit, name, what))


if __name__ == "__main__":
    main(sys.argv[1])
