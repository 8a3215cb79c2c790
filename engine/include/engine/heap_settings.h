#pragma once
// The C library's allocator hands freed memory back to the system, and
// gives blocks of a few hundred kilobytes mappings of their own, by
// thresholds it moves as blocks come and go. An analysis allocates and
// frees arrays of that size over and over (orderings, factorisations, the
// eigen iteration's vectors), and then faults the same megabytes in several
// times. A program that runs analyses fixes the thresholds once, first thing.

namespace fe {

/// Blocks below 16 MB from the heap, and up to 32 MB freed at its top kept
/// for the next ones. Nothing where the C library has no such setting.
void keepFreedMemoryForReuse();

}  // namespace fe
