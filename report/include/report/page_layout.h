#pragma once
// Where the blocks of a report fall on its pages, worked out from their
// heights before anything is painted: a heading stays with the start of what
// follows it, a table that fits on a page is never split, a longer one breaks
// between rows and repeats its head, a figure may shrink to fill the foot of
// a page, and a table or figure that leaves too much of a page blank when it
// moves on lets a later table or figure of its chapter take the room.
// Lengths in any one unit (the painter uses device units).

#include <cstddef>
#include <vector>

namespace report {

struct FlowBlock {
    enum class Kind { Heading, Text, Table, Figure };
    Kind kind = Kind::Text;
    /// Heading, Text, Figure: the whole height. Table: its head (title and header row).
    double height = 0;
    /// Figure: the smallest height it may be drawn at (at most `height`).
    double min_height = 0;
    /// Table: the height of each row.
    std::vector<double> rows;
    double before = 0;     ///< space above, dropped at the top of a page
    double after = 0;      ///< space below
    bool chapter = false;  ///< Heading: the start of a chapter
    /// Stays on the page of the block before it (a signature under the last drawing),
    /// which leaves it room.
    bool keep_with_previous = false;
};

/// One block, or one part of a broken table, on its page.
struct PlacedBlock {
    std::size_t block = 0;
    int page = 0;               ///< from 0
    double y = 0;               ///< top, from the top of the page's text area
    double height = 0;          ///< as drawn (a figure may be shrunk)
    std::size_t first_row = 0;  ///< Table: the rows of this part
    std::size_t end_row = 0;
};

struct Pagination {
    std::vector<PlacedBlock> placed;  ///< in painting order
    int pages = 0;
    double page_height = 0;
    /// The height each page's blocks take, from the top of its text area.
    std::vector<double> used;
    /// Whether each page begins with the heading of a chapter.
    std::vector<bool> opens_chapter;
};

/// A table breaks only where each part keeps at least this many rows (fewer when it has fewer).
inline constexpr std::size_t kMinTableRows = 3;
/// A page may be left blank over this share of its height only before a chapter starts.
inline constexpr double kMaxBlankShare = 1.0 / 3.0;

/// A table's block: its head (title and header row) over rows of the heights
/// given, and its note (of height `note`, 0 for none) under the last row. The
/// note counts as part of the last row, so that it goes to the page the last
/// row goes to and is never left alone at the top of one.
FlowBlock table_block(double head, std::vector<double> rows, double note);

/// The blocks laid down pages of text height `page_height`, in order but for
/// the tables and figures a chapter lets forward into a hole.
Pagination paginate(const std::vector<FlowBlock>& blocks, double page_height);

/// The whole height of a block: a table's head and all its rows.
double whole_height(const FlowBlock& block);

}  // namespace report
