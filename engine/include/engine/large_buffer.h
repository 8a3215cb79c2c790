#pragma once
// Storage for the engine's large numeric arrays (the factor's values, the
// fronts' update stack, K's sums while it is assembled). These are megabytes
// written for the first time, and first touch of ordinary 4 kB pages costs a
// fault each (256 per megabyte). Arrays of half a megabyte or more are
// mapped on their own, 2 MB aligned, and the kernel is asked for huge pages
// there: one fault per 2 MB instead. Where it refuses (no transparent huge
// pages, no free huge page) the same mapping simply takes ordinary pages, and
// where mapping fails the array comes from the heap: the contents do not
// depend on which.

#include <cstddef>

namespace fe {

class LargeBuffer {
public:
    LargeBuffer() = default;
    /// Room for count doubles; their values are unspecified unless zeroed().
    explicit LargeBuffer(std::size_t count);
    ~LargeBuffer();
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    double* data() { return data_; }
    const double* data() const { return data_; }
    std::size_t size() const { return count_; }
    /// Fresh pages from the kernel: every value reads 0 until written. Only
    /// a new mapping is; heap memory and a buffer used before are not.
    bool zeroed() const { return zeroed_; }
    /// Keeps the storage for count doubles when it is large enough (no
    /// longer zeroed()), else takes new storage. Values are not kept.
    void resize(std::size_t count);

private:
    void release();

    double* data_ = nullptr;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;  ///< doubles the storage holds
    std::size_t mapped_ = 0;    ///< bytes of the mapping, 0 when from the heap
    bool zeroed_ = false;
};

}  // namespace fe
