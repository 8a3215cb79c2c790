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
/// a page for (some 1,700 for the largest frame, a sixth of its run). The
/// advice lets the kernel fault in two megabytes at once where a block first
/// lands, and nothing where none does. A huge page needs its whole span
/// untouched when the advice comes: the growth starts one page before a
/// boundary, where the heap writes its block's header, and the span advised
/// ends before the header of what is left.
void reserveHugePagedHeap()
{
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    constexpr std::size_t reserved = std::size_t{15} << 20;  // below the mapping threshold: from the heap
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (from + page + huge - 1) / huge * huge - page;
    if (start > from && sbrk(static_cast<intptr_t>(start - from)) == reinterpret_cast<void*>(-1))
        return;
    mallopt(M_TOP_PAD, 0);
    // volatile: a block freed unused would otherwise not be asked for at all.
    void* volatile block = std::malloc(reserved);
    mallopt(M_TOP_PAD, 128 << 10);  // the default again for any growth beyond
    const std::uintptr_t begin = start + page, end = (start + reserved) / huge * huge;
    // Advice only: where it is refused the heap keeps ordinary pages. Only on
    // the heap, grown as asked (not where the block came from a mapping of its own).
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (block && end > begin && to >= end && reinterpret_cast<std::uintptr_t>(block) < begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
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
