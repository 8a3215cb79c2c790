#pragma once
// The per-storey result of the static analysis: storey shear, maximum
// displacements at the edge of the plan and inter-storey drifts.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace analysis {

/// One row per level, level 1 (the first above the base) first. Columns, in
/// order: "Nivel" (the level number), "Vx(kN)" (storey shear in the analysed
/// direction, whichever it is), "UxMax(cm)", "UyMax(cm)", "DriftX(‰)",
/// "DriftY(‰)" (per mille of the storey height).
class DriftTable {
public:
    struct Row {
        int nivel = 0;
        double vx = 0, ux_max = 0, uy_max = 0, drift_x = 0, drift_y = 0;
        bool operator==(const Row& o) const
        {
            return nivel == o.nivel && vx == o.vx && ux_max == o.ux_max && uy_max == o.uy_max && drift_x == o.drift_x &&
                   drift_y == o.drift_y;
        }
    };

    static constexpr std::size_t column_count = 6;
    /// The six column names, UTF-8.
    static const std::array<std::string, column_count>& columns();

    void append(const Row& row) { rows_.push_back(row); }
    std::size_t row_count() const { return rows_.size(); }
    const std::vector<Row>& rows() const { return rows_; }
    /// The value in row r (0 = level 1) and column c, the level as a double.
    double value(std::size_t r, std::size_t c) const;

    /// Rounds every value but the level to `decimals` places, ties to even.
    void round(int decimals);

    bool operator==(const DriftTable& o) const { return rows_ == o.rows_; }

private:
    std::vector<Row> rows_;
};

/// x rounded to `decimals` places as rint(x * 10^decimals) / 10^decimals
/// (ties to even in the current rounding mode).
double round_to(double x, int decimals);

}  // namespace analysis
