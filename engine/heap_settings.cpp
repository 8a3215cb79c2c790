#include "engine/heap_settings.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace fe {

namespace {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
/// Grows the heap by some megabytes at once and advises huge pages for them.
/// An analysis's model, K, its layout and the member tables are thousands of
/// blocks of a few hundred bytes, which the heap hands out from new memory
/// the first time: four kilobytes at a time, each a fault the kernel clears
/// a page for (some 1,500 for the largest frame, a sixth of its run). The
/// advice lets the kernel fault in two megabytes at once where a block first
/// lands, and nothing where none does.
void reserveHugePagedHeap()
{
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    constexpr int reserved = 24 << 20;  // below the trim threshold, so that it stays
    const auto from = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, reserved);
    // A block larger than what is left at the heap's top grows it by the block and the pad
    // (volatile: a block freed unused would otherwise not be asked for at all).
    void* volatile block = std::malloc(std::size_t{1} << 20);
    std::free(block);
    mallopt(M_TOP_PAD, 128 << 10);  // the default again for any growth beyond
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t begin = (from + huge - 1) / huge * huge, end = to / huge * huge;
    // Advice only: where it is refused the heap keeps ordinary pages.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
#else
void reserveHugePagedHeap() {}
#endif

}  // namespace

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
    reserveHugePagedHeap();
}

}  // namespace fe
