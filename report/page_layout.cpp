/*
 * Lays a list of blocks out on pages of one height and records where each piece lands. The main
 * walk takes the blocks in order, and each kind has its own rule for staying, shrinking, splitting
 * or moving on. Those rules act through put() and new_page(), which alone change the current page
 * and the height used on it. A table or figure can be placed ahead of its turn to fill a hole, so
 * placements follow page order, not block order, and the walk skips blocks already taken.
 */
#include "report/page_layout.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace report {

double whole_height(const FlowBlock& block)
{
    return block.height + std::accumulate(block.rows.begin(), block.rows.end(), 0.0);
}

// The note's height joins the last row, or the head when there are no rows, so a split cannot part
// the note from the table's end. A head of 20, rows of 10 and 10 and a note of 5 give rows of 10
// and 15, and whole_height() counts 45.
FlowBlock table_block(double head, std::vector<double> rows, double note)
{
    FlowBlock b;
    b.kind = FlowBlock::Kind::Table;
    b.height = head;
    b.rows = std::move(rows);
    if (!b.rows.empty())
        b.rows.back() += note;
    else
        b.height += note;
    return b;
}

namespace {

using Kind = FlowBlock::Kind;

/// A hole this large at a page's foot is worth filling with a later table or figure.
constexpr double kFillShare = 0.25;

// Good for one run, since run() moves the result out. It holds a reference to the blocks, which
// must outlive it.
class Paginator {
public:
    Paginator(const std::vector<FlowBlock>& blocks, double page_height)
        : blocks_(blocks), page_height_(page_height), taken_(blocks.size(), false)
    {
        // Page 0 exists before anything is placed, so an empty list still yields one page and
        // put() has an entry to write to.
        result_.used.push_back(0);
        result_.page_height = page_height;
    }

    Pagination run()
    {
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            if (taken_[i])
                continue;
            taken_[i] = true;
            // The room a block after it that keeps with it needs is not this block's to take.
            const std::size_t next = next_free(i);
            reserve_ = next < blocks_.size() && blocks_[next].keep_with_previous
                           ? blocks_[next].before + blocks_[next].height
                           : 0.0;
            switch (blocks_[i].kind) {
            case Kind::Heading: heading(i); break;
            case Kind::Text: text(i); break;
            case Kind::Figure: figure(i); break;
            case Kind::Table: table(i); break;
            }
        }
        result_.pages = page_ + 1;
        result_.opens_chapter.assign(std::size_t(result_.pages), false);
        // Placements are in page order, so the first one with a new page number stands at that
        // page's top. Starting at -1 makes page 0 count as new.
        int page = -1;
        for (const PlacedBlock& p : result_.placed) {
            if (p.page != page && blocks_[p.block].kind == Kind::Heading)
                result_.opens_chapter[std::size_t(p.page)] = blocks_[p.block].chapter;
            page = p.page;
        }
        return std::move(result_);
    }

private:
    bool at_top() const { return y_ <= 0; }
    double gap(const FlowBlock& b) const { return at_top() ? 0.0 : b.before; }
    /// What is left of the page for block `b`, after its space above.
    double room(const FlowBlock& b) const { return page_height_ - y_ - gap(b) - reserve_; }

    void put(std::size_t i, double height, std::size_t first_row = 0, std::size_t end_row = 0)
    {
        const FlowBlock& b = blocks_[i];
        y_ += gap(b);
        result_.placed.push_back({i, page_, y_, height, first_row, end_row});
        y_ += height;
        // Recorded before the space below is added, so blank space after a page's last block does
        // not count as used.
        result_.used[std::size_t(page_)] = y_;
        y_ += b.after;
    }

    void new_page()
    {
        ++page_;
        y_ = 0;
        result_.used.push_back(0);
    }

    std::size_t next_free(std::size_t i) const
    {
        for (std::size_t j = i + 1; j < blocks_.size(); ++j)
            if (!taken_[j])
                return j;
        return blocks_.size();
    }

    /// The least of block `j` that must stand on a page with what goes before it.
    double first_part(std::size_t j) const
    {
        if (j >= blocks_.size())
            return 0.0;
        const FlowBlock& b = blocks_[j];
        switch (b.kind) {
        // A run of headings adds up until something else ends it. A heading of 20 with 5 below and
        // none above, before a text of 40 with 3 above, needs 68.
        case Kind::Heading: return b.before + b.height + b.after + first_part(next_free(j));
        case Kind::Text: return b.before + b.height;
        case Kind::Figure: return b.before + b.min_height;
        case Kind::Table: {
            if (whole_height(b) <= page_height_)
                return b.before + whole_height(b);
            // A table longer than a page will be split, so only its head and first rows must stay
            // with what precedes it.
            const std::size_t n = std::min(kMinTableRows, b.rows.size());
            return b.before + b.height + std::accumulate(b.rows.begin(), b.rows.begin() + long(n), 0.0);
        }
        }
        return 0.0;
    }

    /// Before block `i` moves to the next page: while that would leave more
    /// than the allowed blank, the tables and figures after it in its chapter
    /// that fit come forward.
    void fill_hole(std::size_t i)
    {
        // Text is passed over and stays for later; a heading ends the search. On a page of 800
        // filled to 500 the hole is 300, more than the 200 allowed, so the search goes on; at 600
        // it stops.
        for (std::size_t j = next_free(i); j < blocks_.size(); j = next_free(j)) {
            if (page_height_ - y_ <= kFillShare * page_height_)
                return;
            const FlowBlock& b = blocks_[j];
            if (b.kind == Kind::Heading)
                return;
            if (b.kind == Kind::Table && whole_height(b) <= room(b)) {
                taken_[j] = true;
                put(j, whole_height(b), 0, b.rows.size());
            } else if (b.kind == Kind::Figure && b.min_height <= room(b)) {
                taken_[j] = true;
                put(j, std::min(b.height, room(b)));
            }
        }
    }

    void heading(std::size_t i)
    {
        const FlowBlock& b = blocks_[i];
        // room() has already taken off the space above. fill_hole() is not used here because it
        // would set blocks that follow this heading above it.
        if (!at_top() && b.height + b.after + first_part(next_free(i)) > room(b))
            new_page();
        put(i, b.height);
    }

    void text(std::size_t i)
    {
        const FlowBlock& b = blocks_[i];
        // At the top of a page the text is placed even when too tall, since a new page would offer
        // no more room.
        if (!at_top() && b.height > room(b)) {
            fill_hole(i);
            new_page();
        }
        put(i, b.height);
    }

    void figure(std::size_t i)
    {
        const FlowBlock& b = blocks_[i];
        if (b.min_height <= room(b)) {
            // The figure shrinks to the room left, never below min_height: a height of 300, a
            // minimum of 150 and room for 200 give 200.
            put(i, std::min(b.height, room(b)));
            return;
        }
        if (!at_top()) {
            fill_hole(i);
            new_page();
        }
        put(i, std::min(b.height, page_height_));
    }

    void table(std::size_t i)
    {
        const FlowBlock& b = blocks_[i];
        const double whole = whole_height(b);
        if (whole <= room(b)) {
            put(i, whole, 0, b.rows.size());
            return;
        }
        if (whole <= page_height_) {
            if (!at_top()) {
                fill_hole(i);
                new_page();
            }
            put(i, whole, 0, b.rows.size());
            return;
        }
        // Longer than a page: parts of at least kMinTableRows rows, each under the head.
        const std::size_t n = b.rows.size();
        for (std::size_t r = 0; r < n;) {
            std::size_t k = 0;
            double h = b.height;
            while (r + k < n && h + b.rows[r + k] <= room(b))
                h += b.rows[r + k++];
            const std::size_t rest = n - r - k;
            // If kMinTableRows were 3, with ten rows left and nine fitting, one row would be
            // stranded; k drops to 7 and three go over. When too few fit to give rows up, k
            // becomes 0.
            if (rest > 0 && rest < kMinTableRows)
                k = k > kMinTableRows - rest ? k - (kMinTableRows - rest) : 0;  // no lone rows at the end
            // A part that is too short is tried again on a new page with r unchanged. At the top
            // it is accepted, or the loop would not end.
            if (k < std::min(kMinTableRows, n - r) && !at_top()) {
                new_page();
                continue;
            }
            k = std::max<std::size_t>(k, 1);  // a row taller than a page still goes somewhere
            // Summed again because k may have changed since h was built up.
            h = b.height + std::accumulate(b.rows.begin() + long(r), b.rows.begin() + long(r + k), 0.0);
            put(i, h, r, r + k);
            r += k;
            if (r < n)
                new_page();
        }
    }

    const std::vector<FlowBlock>& blocks_;
    const double page_height_;
    std::vector<bool> taken_;
    Pagination result_;
    int page_ = 0;
    // Height taken on the current page, including the space below the last block; 0 means the top.
    double y_ = 0;
    // Set by run() for each block and read through room(). It stays that of the current block
    // while fill_hole() places later ones.
    double reserve_ = 0;
};

}  // namespace

Pagination paginate(const std::vector<FlowBlock>& blocks, double page_height)
{
    return Paginator(blocks, page_height).run();
}

}  // namespace report
