/*
 * Holds a square matrix in compressed columns and offers checked lookup, a dense copy and
 * comparison by value. Lookup and comparison rely on the rows ascending within each column; an
 * entry that is not stored counts as zero.
 */
#include "engine/printed_matrix.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace fe {

PrintedMatrix::PrintedMatrix(int n, std::vector<int> colStart, std::vector<int> rows, std::vector<double> values)
    : n_(n), colStart_(std::move(colStart)), rows_(std::move(rows)), values_(std::move(values))
{
    // Tests the members, since the arguments have been moved from. The size test ahead of back()
    // guarantees at least one column start, even for n = 0.
    if (n_ < 0 || colStart_.size() != static_cast<std::size_t>(n_) + 1 || rows_.size() != values_.size() ||
        static_cast<std::size_t>(colStart_.back()) != rows_.size())
        throw std::invalid_argument("PrintedMatrix: the compressed arrays do not describe an N x N matrix");
}

double PrintedMatrix::operator()(int row, int col) const
{
    if (row < 0 || row >= n_ || col < 0 || col >= n_)
        throw std::out_of_range("PrintedMatrix: entry (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") is outside " + std::to_string(n_) + " x " + std::to_string(n_));
    const auto first = rows_.begin() + colStart_[col];
    const auto last = rows_.begin() + colStart_[col + 1];
    // Binary search in the column's rows; the position found in rows_ is also the position in
    // values_.
    const auto it = std::lower_bound(first, last, row);
    return it != last && *it == row ? values_[static_cast<std::size_t>(it - rows_.begin())] : 0.0;
}

std::vector<double> PrintedMatrix::toDense() const
{
    const auto n = static_cast<std::size_t>(n_);
    std::vector<double> out(n * n, 0.0);
    // Reads by column but writes row by row: with n = 3, entry (2, 1) lands at 2 * 3 + 1 = 7.
    for (std::size_t col = 0; col < n; ++col)
        for (int k = colStart_[col]; k < colStart_[col + 1]; ++k)
            out[static_cast<std::size_t>(rows_[k]) * n + col] = values_[k];
    return out;
}

bool PrintedMatrix::operator==(const PrintedMatrix& other) const
{
    if (n_ != other.n_)
        return false;
    // Walk both columns at once: an entry stored on one side only must be 0.
    for (int col = 0; col < n_; ++col) {
        int a = colStart_[col], b = other.colStart_[col];
        const int aEnd = colStart_[col + 1], bEnd = other.colStart_[col + 1];
        while (a < aEnd || b < bEnd) {
            // A finished column reports row n_, beyond any real row, so the other side is drained
            // against zeros. With rows {0, 2} against {0, 1, 2}, the second step has ra = 2 and rb
            // = 1: the right value must be 0, and only b advances.
            const int ra = a < aEnd ? rows_[a] : n_;
            const int rb = b < bEnd ? other.rows_[b] : n_;
            const double va = ra <= rb ? values_[a] : 0.0;
            const double vb = rb <= ra ? other.values_[b] : 0.0;
            if (va != vb)
                return false;
            a += ra <= rb;
            b += rb <= ra;
        }
    }
    return true;
}

}  // namespace fe
