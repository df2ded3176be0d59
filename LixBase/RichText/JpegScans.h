#pragma once
// A JPEG's frames and scans weighed against a picture limit before it is decoded. The decoder
// reads the whole file as it loads it, and passes over the blocks of a scan's components at each
// scan: a progressive JPEG of 4096 x 1024 and 20,000 scans held the loading thread 19 s under
// Wine. A valid file may ask for thousands of scans; well-kept libraries stop counting at a few
// hundred, as this does.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

class CFileWindow;

namespace JpegScans {

// The most scans a picture may hold.
const int kMostScans = 300;

// The picture `bytes` holds (the whole file) turned, in those bytes, into the picture as the
// decoder needs it to draw its one image, weighed against `limit`: FALSE when refused. That
// picture holds the segments the decoder draws from, in their order: the frame within the limit,
// its tables, its scans with their data (no more than kMostScans, passing over no more than a few
// times the limit's pixels together, and no more data than the frame needs), and before the
// first scan the JFIF and Adobe segments' fields that choose its colours; comments, other
// application segments and whatever follows the end of the image are left out, 4,096 at most (restarts
// between segments and fill bytes counted with them). A file cut short
// gives a file cut short at the same place, as the decoder would have read it.
BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit);

// The JPEG `file` walked from its start, each segment DrawnInPlace may keep put after `kept`, with
// its scans' data: the frame, its tables and scans, the JFIF and Adobe segments before the first
// scan, the end of the image. Every other segment (comments, application segments), a restart
// between segments and a fill byte is passed over unread and counted, as libraries cap how many
// they keep: FALSE when more than 4,096 are, or more segments are kept than a picture holds, or
// a segment is cut short. A file cut short in its data gives those bytes as they are.
BOOL SkimInto(CFileWindow* file, std::vector<BYTE>* kept);

// The most bytes the segments DrawnInPlace keeps of a JPEG whose frame has that many pixels take:
// what a sound encoder's scans take, and room for the tables and fields kept with them.
unsigned long long MostBytes(unsigned long long pixels);

} // namespace JpegScans
