/*
 * Keeps every cell in one vector and uses the dimensions only to turn a row and column into an
 * offset, so both accessors rely on the constructors leaving rows * cols values.
 */
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace analysis {

/// A dense, row-major table of doubles, zero-filled at its final size.
class Table {
public:
    Table() = default;
    Table(std::size_t rows, std::size_t cols) : rows_(rows), cols_(cols), values_(rows * cols, 0.0) {}
    /// Takes `values` laid out row after row; needs values.size() == rows * cols.
    Table(std::size_t rows, std::size_t cols, std::vector<double>&& values)
        : rows_(rows), cols_(cols), values_(std::move(values))
    {
        // Tests the member, as the parameter has already been moved from; 5 values for 2 x 3
        // throw.
        if (values_.size() != rows_ * cols_)
            throw std::invalid_argument("Table: " + std::to_string(values_.size()) + " values do not fill " +
                                        std::to_string(rows_) + " x " + std::to_string(cols_));
    }

    std::size_t rows() const { return rows_; }
    std::size_t cols() const { return cols_; }
    // Unchecked, so c must stay below cols(): with 3 columns (1, 2) is offset 5, but (0, 3)
    // reaches (1, 0).
    double& operator()(std::size_t r, std::size_t c) { return values_[r * cols_ + c]; }
    double operator()(std::size_t r, std::size_t c) const { return values_[r * cols_ + c]; }

    bool operator==(const Table& other) const
    {
        return rows_ == other.rows_ && cols_ == other.cols_ && values_ == other.values_;
    }

private:
    std::size_t rows_ = 0;
    std::size_t cols_ = 0;
    std::vector<double> values_;
};

}  // namespace analysis
