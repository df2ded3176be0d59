#pragma once
// Skin keys read through tables: a block of values (a struct) and, per key, its name, its
// default and the member it fills. A prefix names a family of keys ("Picture", "Text", ...),
// so one table serves every member of the family.
#include <cstddef>
#include "CString.h"
#include "FilePath.h"
#include "LixSkinSource.h"

template <typename Block>
struct IntKey
{
    const char* key;
    int fallback;
    int Block::*member;
};

template <typename Block>
struct ImageKey
{
    const char* key;
    CString Block::*member;
};

typedef int (CLixSkinSource::*IntReader)(const CString& key, int fallback);

// Integer keys, named with a prefix for the families (backgrounds, buttons).
template <typename Block, size_t N>
void ReadInts(CLixSkinSource& source, const char* prefix, const IntKey<Block> (&keys)[N], Block& block,
              IntReader read = &CLixSkinSource::ReadSkinInt)
{
    for (const IntKey<Block>& k : keys)
        block.*k.member = (source.*read)(CString(prefix) + k.key, k.fallback);
}

// Image keys hold a file name relative to the skin folder; empty, or a name that leads out of
// the folder, names the folder itself (no picture).
template <typename Block, size_t N>
void ReadImages(CLixSkinSource& source, const char* prefix, const ImageKey<Block> (&keys)[N],
                const CString& skinFolder, Block& block)
{
    for (const ImageKey<Block>& k : keys)
        block.*k.member = PathInsideFolder(skinFolder, source.ReadSkinText(CString(prefix) + k.key, ""));
}

// Shell-browser skin file keys: a name inside the application folder (the skins share the
// browser's skin there), else the skin folder itself.
template <typename Block, size_t N>
void ReadBrowserSkinFiles(CLixSkinSource& source, const ImageKey<Block> (&keys)[N], const CString& skinFolder,
                          Block& block)
{
    for (const ImageKey<Block>& k : keys) block.*k.member = SharedSkinFilePath(skinFolder, source.ReadSkinText(k.key, ""));
}

// Text keys, taken as they stand.
template <typename Block>
struct TextKey
{
    const char* key;
    CString Block::*member;
    const char* fallback;
};

template <typename Block, size_t N>
void ReadTexts(CLixSkinSource& source, const char* prefix, const TextKey<Block> (&keys)[N], Block& block)
{
    for (const TextKey<Block>& k : keys) block.*k.member = source.ReadSkinText(CString(prefix) + k.key, k.fallback);
}
