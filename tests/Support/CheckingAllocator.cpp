// A checking allocator for the test program that links this file: every block its C++ code
// frees is filled with a marker and held back for a while before it is really freed. A use of
// a freed object then reads the marker, never what the object held nor whatever took its place:
// a call through a freed object's virtual table faults at once, in the test that made it, rather
// than by chance and later.
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const unsigned char kFreedByte = 0xDD;
// The newest freed blocks, held back; a block larger than the last limit is marked and freed at
// once.
const size_t kHeldBlocks = 8192;
const size_t kMostHeldBlockSize = 1 << 20;

struct alignas(16) BlockHeader
{
    size_t size;
};

SRWLOCK held_lock = SRWLOCK_INIT;
BlockHeader* held[kHeldBlocks];
size_t next_held = 0;

void* Allocate(size_t size) noexcept
{
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + (size ? size : 1)));
    if (header == nullptr) return nullptr;
    header->size = size;
    return header + 1;
}

void* AllocateOrThrow(size_t size)
{
    void* block = Allocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Release(void* block) noexcept
{
    if (block == nullptr) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    std::memset(block, kFreedByte, header->size);
    if (header->size > kMostHeldBlockSize) {
        std::free(header);
        return;
    }
    AcquireSRWLockExclusive(&held_lock);
    BlockHeader* oldest = held[next_held];
    held[next_held] = header;
    next_held = (next_held + 1) % kHeldBlocks;
    ReleaseSRWLockExclusive(&held_lock);
    std::free(oldest);
}

} // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
