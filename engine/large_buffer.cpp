#include "engine/large_buffer.h"

#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <array>
#include <cstdint>
#include <mutex>
#define TERVANE_MAPPED_BUFFERS 1
#endif

// Under AddressSanitizer the heap is used throughout, so that every read or
// write past an array's end is caught (a mapping's rounding would hide it).
#if defined(__SANITIZE_ADDRESS__)
#undef TERVANE_MAPPED_BUFFERS
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef TERVANE_MAPPED_BUFFERS
#endif
#endif

namespace fe {

namespace {

#ifdef TERVANE_MAPPED_BUFFERS

constexpr std::size_t hugePage = std::size_t{2} << 20;
/// Below this a huge page would mostly hold nothing, and the heap reuses what it has.
constexpr std::size_t smallest = std::size_t{1} << 19;

/// A mapping of at least bytes, 2 MB aligned and a multiple of 2 MB, or null.
void* mapAligned(std::size_t bytes, std::size_t& mapped)
{
    const std::size_t size = (bytes + hugePage - 1) / hugePage * hugePage;
    // Map a huge page more than asked, then unmap the ends outside the aligned span.
    void* raw = mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + hugePage - 1) / hugePage * hugePage;
    if (aligned > begin)
        munmap(raw, aligned - begin);
    if (const std::size_t tail = begin + hugePage - aligned)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
    // Advice only: where it is refused the mapping takes ordinary pages.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
    mapped = size;
    return reinterpret_cast<void*>(aligned);
}

/// Mappings given back, kept for the next buffers that fit: a factorisation
/// that follows another (the next model, the next analysis) then writes on
/// pages already faulted in, rather than on new ones that the kernel must
/// clear first. Three are kept (K's sums, a factor and its update stack), the largest.
class MappingCache {
public:
    /// A kept mapping of at least bytes (the smallest such), or null.
    void* take(std::size_t bytes, std::size_t& mapped)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Mapping* best = nullptr;
        for (Mapping& m : kept_)
            if (m.data && m.size >= bytes && (!best || m.size < best->size))
                best = &m;
        if (!best)
            return nullptr;
        mapped = best->size;
        return std::exchange(best->data, nullptr);
    }
    /// Keeps the mapping, or unmaps it (or a smaller one kept) when every place is taken.
    void give(void* data, std::size_t size)
    {
        Mapping dropped{data, size};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Mapping& m : kept_)
                if (!m.data || m.size < dropped.size)
                    std::swap(m, dropped);
        }
        if (dropped.data)
            munmap(dropped.data, dropped.size);
    }

private:
    struct Mapping {
        void* data = nullptr;
        std::size_t size = 0;
    };
    std::mutex mutex_;
    std::array<Mapping, 3> kept_{};
};

/// Never destroyed: buffers may be released by other objects' destructors at exit.
MappingCache& mappingCache()
{
    static MappingCache* cache = new MappingCache;
    return *cache;
}

#endif

}  // namespace

LargeBuffer::LargeBuffer(std::size_t count) { resize(count); }

LargeBuffer::~LargeBuffer() { release(); }

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, 0)),
      zeroed_(std::exchange(other.zeroed_, false))
{
}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        count_ = std::exchange(other.count_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
        zeroed_ = std::exchange(other.zeroed_, false);
    }
    return *this;
}

void LargeBuffer::resize(std::size_t count)
{
    if (data_ && count <= capacity_) {
        count_ = count;
        zeroed_ = false;
        return;
    }
    release();
#ifdef TERVANE_MAPPED_BUFFERS
    const std::size_t bytes = count * sizeof(double);
    if (bytes >= smallest) {
        void* p = mappingCache().take(bytes, mapped_);
        zeroed_ = p == nullptr;
        if (!p)
            p = mapAligned(bytes, mapped_);
        if (p) {
            data_ = static_cast<double*>(p);
            count_ = count;
            capacity_ = mapped_ / sizeof(double);
            return;
        }
        zeroed_ = false;
    }
#endif
    data_ = new double[count > 0 ? count : 1];
    count_ = count;
    capacity_ = count;
}

void LargeBuffer::release()
{
#ifdef TERVANE_MAPPED_BUFFERS
    if (mapped_ > 0)
        mappingCache().give(data_, mapped_);
    else
#endif
        delete[] data_;
    data_ = nullptr;
    count_ = capacity_ = mapped_ = 0;
    zeroed_ = false;
}

}  // namespace fe
