// A GIF handed to the decoder as its first frame alone: the frame weighed against the limit,
// later frames and other extensions left out, its pixels drawn as the original's first frame.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "DrawnPicture.h"
#include "ExtractedPicture.h"
#include "GifFrames.h"
#include "PictureFile.h"

using namespace PictureBytes;

namespace {

// Codes packed from the lowest bit up, as a GIF's are.
class CodeBits
{
public:
    void Write(unsigned code, int width)
    {
        m_value |= static_cast<unsigned long long>(code) << m_count;
        for (m_count += width; m_count >= 8; m_count -= 8, m_value >>= 8) m_bytes += static_cast<char>(m_value & 0xFF);
    }
    Bytes Flushed() const { return m_count ? m_bytes + static_cast<char>(m_value & 0xFF) : m_bytes; }

private:
    unsigned long long m_value = 0;
    int m_count = 0;
    Bytes m_bytes;
};

Bytes SubBlocks(const Bytes& data, size_t most = 255)
{
    Bytes out;
    for (size_t at = 0; at < data.size(); at += most) {
        const Bytes block = data.substr(at, most);
        out += static_cast<char>(block.size()) + block;
    }
    return out + '\0';
}

// A frame's colour indices coded as an encoder codes them: strings of indices looked up as they
// grow, the codes widening as the decoder's table does, a clear code when it is full.
Bytes Coded(const Bytes& indices, int codeSize)
{
    const unsigned clear = 1u << codeSize, end = clear + 1;
    CodeBits bits;
    unsigned running = end + 1, mostCode = 1u << (codeSize + 1);
    int width = codeSize + 1;
    // The code of each string grown by an index, and the table (counted from the last clear code)
    // that made it: a table is emptied by no more than a count.
    std::vector<unsigned> grownCode(4096 << 8), grownIn(4096 << 8);
    unsigned tableNumber = 1;
    auto output = [&](unsigned code) {
        bits.Write(code, width);
        if (running >= mostCode && code <= 4095 && width < 12) mostCode = 1u << ++width;
    };
    output(clear);
    unsigned current = static_cast<unsigned char>(indices[0]);
    for (size_t n = 1; n < indices.size(); ++n) {
        const unsigned char index = indices[n];
        const unsigned grown = current << 8 | index;
        if (grownIn[grown] == tableNumber) {
            current = grownCode[grown];
            continue;
        }
        output(current);
        current = index;
        if (running >= 4095) {
            output(clear);
            running = end + 1;
            width = codeSize + 1;
            mostCode = 1u << width;
            ++tableNumber;
        } else {
            grownCode[grown] = running++;
            grownIn[grown] = tableNumber;
        }
    }
    output(current);
    output(end);
    return static_cast<char>(codeSize) + SubBlocks(bits.Flushed());
}

// Codes kept short by a clear code before every `every` indices (254 at most, where the decoder's
// table would widen them); before each index, the most a sound encoder writes a pixel.
Bytes ClearedEvery(const Bytes& indices, int codeSize, size_t every = 1)
{
    CodeBits bits;
    for (size_t n = 0; n < indices.size(); ++n) {
        if (n % every == 0) bits.Write(1u << codeSize, codeSize + 1);
        bits.Write(static_cast<unsigned char>(indices[n]), codeSize + 1);
    }
    bits.Write((1u << codeSize) + 1, codeSize + 1);
    return static_cast<char>(codeSize) + SubBlocks(bits.Flushed());
}

// A code of colour 0 a pixel, as wide as the decoder's table makes it and never cleared: once the
// table is full, 12 bits a pixel, the most data an encoder writes for its pixels.
Bytes WideCodes(size_t pixels)
{
    CodeBits bits;
    int width = 9;
    bits.Write(256, width);
    for (unsigned running = 258, mostCode = 512; pixels > 0; --pixels) {
        bits.Write(0, width);
        if (++running > mostCode && width < 12) {
            mostCode <<= 1;
            ++width;
        }
    }
    bits.Write(257, width);
    return "\x08" + SubBlocks(bits.Flushed());
}

// A frame's data (its code size and sub-blocks) in sub-blocks of at most `most` bytes.
Bytes InSubBlocksOf(size_t most, const Bytes& data)
{
    Bytes joined;
    for (size_t at = 1; data[at] != '\0'; at += 1 + static_cast<unsigned char>(data[at]))
        joined += data.substr(at + 1, static_cast<unsigned char>(data[at]));
    return data[0] + SubBlocks(joined, most);
}

struct Frame
{
    int left, top, width, height;
    Bytes data;  // its code size and sub-blocks
    Bytes colours = "";  // its own colour table, of 256 colours or none
    int transparent = -1;
};

// The indices of a frame: a pattern of its own, in the 256 colours.
Bytes Pattern(int width, int height, int seed)
{
    Bytes indices(static_cast<size_t>(width) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) indices[y * width + x] = static_cast<char>((x / 3 + y / 5 * 7 + seed * 13) & 0xFF);
    return indices;
}

// Indices of no pattern, which an encoder codes in about a code a pixel and clears every 4096 codes.
Bytes Noise(size_t pixels)
{
    Bytes indices(pixels, '\0');
    unsigned state = 1;
    for (char& index : indices) index = static_cast<char>((state = state * 1103515245 + 12345) >> 23);
    return indices;
}

Bytes Palette(int seed)
{
    Bytes colours;
    for (int n = 0; n < 256; ++n)
        colours += Bytes{ static_cast<char>(n), static_cast<char>(n * 7 + seed), static_cast<char>(255 - n) };
    return colours;
}

// A GIF of that screen, its colour table of 256 colours, `before` the frames (extensions), and
// the frames each after a control extension.
Bytes Gif(int width, int height, const std::vector<Frame>& frames, const Bytes& before = "")
{
    Bytes gif = "GIF89a" + Little(width, 2) + Little(height, 2) + "\xF7" + Bytes(2, '\0') + Palette(0) + before;
    for (const Frame& frame : frames) {
        gif += Bytes("\x21\xF9\x04", 3) + static_cast<char>(frame.transparent >= 0 ? 0x05 : 0x04) + Little(10, 2) +
               static_cast<char>(frame.transparent >= 0 ? frame.transparent : 0) + '\0';
        gif += "\x2C" + Little(frame.left, 2) + Little(frame.top, 2) + Little(frame.width, 2) + Little(frame.height, 2) +
               static_cast<char>(frame.colours.empty() ? 0 : 0x87) + frame.colours + frame.data;
    }
    return gif + "\x3B";
}

Frame PatternFrame(int left, int top, int width, int height, int seed)
{
    return { left, top, width, height, Coded(Pattern(width, height, seed), 8) };
}

// A frame of that place and size whose data holds a pixel only: enough for a check that does not
// decode it.
Frame Sized(int left, int top, int width, int height)
{
    return { left, top, width, height, Coded(Bytes(1, '\0'), 8) };
}

Bytes Comment(const Bytes& text) { return "\x21\xFE" + SubBlocks(text); }
const Bytes kLoop = Bytes("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);

} // namespace

// Only the first frame is ever drawn: later frames of any number and size, and the extensions
// around them, are left out; the first keeps its own colours, its transparency and its place.
TEST(GifFramesTest, AGifIsDrawnAsItsFirstFrameAlone)
{
    Frame own = PatternFrame(40, 30, 64, 48, 1);
    own.colours = Palette(9);
    own.transparent = 20;
    std::vector<Frame> animated(1, PatternFrame(0, 0, 500, 500, 1));
    animated.insert(animated.end(), 99, PatternFrame(0, 0, 500, 500, 2));
    Frame ownInBytes = own;
    ownInBytes.data = InSubBlocksOf(1, own.data);
    std::vector<Frame> later(1, own);
    later.insert(later.end(), 60, Sized(0, 0, 4000, 4000));
    later.insert(later.end(), 10000, Sized(0, 0, 0, 0));
    struct Case
    {
        const char* name;
        Bytes gif, sameAs;
    } cases[] = {
        { "an everyday animation: 100 frames of 500 x 500", Gif(500, 500, animated, kLoop), "" },
        { "a frame of its own colours and transparency reaching past the screen, then 60 frames of 4000 x 4000 and "
          "10,000 of none",
          Gif(64, 64, later, kLoop + Comment("made by hand")), Gif(64, 64, { own }) },
        { "its data in sub-blocks of a byte, after a comment", Gif(64, 64, { ownInBytes }, Comment("made by hand")), Gif(64, 64, { own }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawnAsFirstImage(GifFrames::DrawnInPlace, c.gif, c.sameAs.empty() ? c.gif : c.sameAs);
        const Bytes drawn = Extract(GifFrames::DrawnInPlace, c.gif).drawn;
        EXPECT_EQ(Bytes::npos, drawn.find("NETSCAPE2.0"));
        EXPECT_EQ(Bytes::npos, drawn.find("made by hand"));
    }
    const Bytes firstOnly = Gif(500, 500, { animated[0] }, kLoop);
    EXPECT_EQ(firstOnly.size() - kLoop.size(), Extract(GifFrames::DrawnInPlace, Gif(500, 500, animated, kLoop)).drawn.size());
}

// The first frame against the limit: the frame, and the screen it widens, within the limit's
// sides and pixels; its data within what its pixels need, in no more sub-blocks than that data
// needs in full ones and room; clear codes weighed at what they cost the decoder.
TEST(GifFramesTest, TheFirstFrameIsWeighed)
{
    const Bytes blank(1024 * 1024, '\0');
    const Bytes hugeData = "\x08" + SubBlocks(Bytes(2 << 20, 'x'));
    Bytes cutShort = Gif(16, 16, { PatternFrame(0, 0, 16, 16, 1) });
    cutShort.resize(cutShort.size() - 4);
    struct Case
    {
        const char* name;
        Bytes gif;
        bool taken;
    } cases[] = {
        { "a frame ending at the limit's side", Gif(16, 16, { Sized(4000, 0, 96, 16) }), true },
        { "a frame ending past it", Gif(16, 16, { Sized(4001, 0, 96, 16) }), false },
        { "a frame ending at it below", Gif(16, 16, { Sized(0, 4000, 16, 96) }), true },
        { "a frame of the limit's pixels", Gif(16, 16, { Sized(0, 0, 2048, 2048) }), true },
        { "a frame of more", Gif(16, 16, { Sized(0, 0, 2048, 2049) }), false },
        { "a screen past the limit", Gif(4097, 16, { Sized(0, 0, 16, 16) }), false },
        { "a frame of no pixels", Gif(16, 16, { Sized(0, 0, 0, 16) }), false },
        { "a frame of no code size", Gif(16, 16, { { 0, 0, 16, 16, Bytes(1, '\0') + SubBlocks("ab") } }), false },
        { "a frame of codes past 12 bits", Gif(16, 16, { { 0, 0, 16, 16, "\x09" + SubBlocks("ab") } }), false },
        { "a small frame, a clear code before each pixel", Gif(64, 64, { { 0, 0, 64, 64, ClearedEvery(Pattern(64, 64, 1), 8) } }), true },
        { "a frame of 1024 x 1024, a clear code before each pixel",
          Gif(1024, 1024, { { 0, 0, 1024, 1024, ClearedEvery(blank, 8) } }), false },
        { "a frame of 1024 x 1024, a clear code every 64 pixels",
          Gif(1024, 1024, { { 0, 0, 1024, 1024, ClearedEvery(blank, 8, 64) } }), true },
        { "a frame of 1024 x 1024, a clear code every 26 pixels",
          Gif(1024, 1024, { { 0, 0, 1024, 1024, ClearedEvery(blank, 8, 26) } }), false },
        { "data beyond what its pixels need", Gif(16, 16, { { 0, 0, 16, 16, hugeData } }), false },
        { "a frame of 2048 x 2048 of noise", Gif(2048, 2048, { { 0, 0, 2048, 2048, Coded(Noise(2048 * 2048), 8) } }), true },
        { "a frame of 2048 x 2048, a code of 12 bits a pixel in full sub-blocks",
          Gif(2048, 2048, { { 0, 0, 2048, 2048, WideCodes(2048 * 2048) } }), true },
        { "a frame of 1024 x 1024, 2 MB of data: more than such codes take",
          Gif(1024, 1024, { { 0, 0, 1024, 1024, "\x08" + SubBlocks(Bytes(2 << 20, 'x')) } }), false },
        { "a frame of 256 x 256, such codes in sub-blocks of 2 bytes",
          Gif(256, 256, { { 0, 0, 256, 256, InSubBlocksOf(2, WideCodes(256 * 256)) } }), true },
        { "the same in sub-blocks of a byte", Gif(256, 256, { { 0, 0, 256, 256, InSubBlocksOf(1, WideCodes(256 * 256)) } }), false },
        { "data cut short", cutShort, false },
        { "no frame", "GIF89a" + Little(16, 2) + Little(16, 2) + Bytes(3, '\0') + Comment("none") + "\x3B", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.taken, !!Extract(GifFrames::DrawnInPlace, c.gif).taken);
    }
    // The codes as short as a sound encoder keeps them still draw the frame.
    ExpectDrawnAsFirstImage(GifFrames::DrawnInPlace, Gif(64, 64, { { 0, 0, 64, 64, ClearedEvery(Pattern(64, 64, 1), 8) } }));
}

// A frame in more sub-blocks than its data needs is read no further than where they pass the
// room, and refused there: the lengths of the rest cost no read.
TEST(GifFramesTest, AFrameInTooManySubBlocksIsReadNoFurther)
{
    const PictureFolder files("gifblocks");
    const Bytes gif = Gif(1024, 1024, { { 0, 0, 1024, 1024, InSubBlocksOf(1, WideCodes(1024 * 1024)) } });
    CPictureFile file(files.Write("blocks.gif", gif), kSkinPictureLimit);
    EXPECT_LT(file.Bytes()->size(), gif.size() / 8);
    EXPECT_TRUE(CDrawnPicture::OfRead(&file, kSkinPictureLimit).IsEmpty());
}

// A GIF file is read no further than its first frame: an animation is taken by that frame however
// many frames follow it, more than a file of its pixels could hold.
TEST(GifFramesTest, AGifFileIsTakenByItsFirstFrame)
{
    const PictureFolder files("gifframes");
    std::vector<Frame> everyday(1, PatternFrame(0, 0, 500, 500, 1));
    everyday.insert(everyday.end(), 99, PatternFrame(0, 0, 500, 500, 2));
    std::vector<Frame> small(1, PatternFrame(0, 0, 64, 64, 1));
    small.insert(small.end(), 150, PatternFrame(0, 0, 500, 500, 2));
    struct Case
    {
        const char* name;
        int side;
        const std::vector<Frame>& frames;
    } cases[] = {
        { "100 frames of 500 x 500", 500, everyday },
        { "a frame of 64 x 64, then 150 of 500 x 500", 64, small },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes gif = Gif(c.side, c.side, c.frames, kLoop);
        const CDrawnPicture drawn = CDrawnPicture::OfFile(files.Write("animation.gif", gif), kSkinPictureLimit);
        ASSERT_FALSE(drawn.IsEmpty()) << gif.size() << " bytes";
        const std::unique_ptr<Gdiplus::Bitmap> first = DecodedBytes(Gif(c.side, c.side, { c.frames[0] }));
        EXPECT_EQ(PixelsOf(first.get()), PixelsOf(drawn.Decode().get()));
    }
}

// What comes before the first frame is read with it, a small picture's within a room of its size:
// reading a megabyte of comment costs more than decoding 16 x 16 pixels.
TEST(GifFramesTest, WhatComesBeforeTheFirstFrameIsReadWithinARoomOfItsSize)
{
    const PictureFolder files("gifframes");
    const Bytes comment = Comment(Bytes(1000000, 'c'));
    const struct
    {
        int side;
        bool taken;
    } cases[] = { { 16, false }, { 512, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " x " << c.side);
        const Frame frame = PatternFrame(0, 0, c.side, c.side, 1);
        const CDrawnPicture drawn = CDrawnPicture::OfFile(files.Write("commented.gif", Gif(c.side, c.side, { frame }, comment)), kSkinPictureLimit);
        ASSERT_EQ(c.taken, !drawn.IsEmpty());
        if (c.taken) {
            EXPECT_EQ(PixelsOf(DecodedBytes(Gif(c.side, c.side, { frame })).get()), PixelsOf(drawn.Decode().get()));
        }
    }
}
