// Where blocks fall on pages of height 100: headings, tables that fit or do
// not, rows never left alone at a page's foot or top, a table's note with its
// last row, figures that shrink, and the holes a later block of the chapter
// fills.
#include "report/page_layout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>

namespace {

using report::FlowBlock;
using report::PlacedBlock;
using Kind = FlowBlock::Kind;

constexpr double kPage = 100;

FlowBlock block(Kind kind, double h)
{
    FlowBlock b;
    b.kind = kind;
    b.height = h;
    return b;
}
FlowBlock text(double h) { return block(Kind::Text, h); }
FlowBlock heading(double h = 5)
{
    FlowBlock b = block(Kind::Heading, h);
    b.chapter = true;
    return b;
}
FlowBlock figure(double h, double min)
{
    FlowBlock b = block(Kind::Figure, h);
    b.min_height = min;
    return b;
}
FlowBlock table(double head, std::size_t rows, double row, double note = 0)
{
    return report::table_block(head, std::vector<double>(rows, row), note);
}

/// The parts of block `i`, in order.
std::vector<PlacedBlock> parts(const report::Pagination& p, std::size_t i)
{
    std::vector<PlacedBlock> out;
    for (const PlacedBlock& b : p.placed)
        if (b.block == i)
            out.push_back(b);
    return out;
}

TEST(Paginate, AHeadingMovesWithTheStartOfWhatFollowsIt)
{
    // 90 used; the heading (5) fits, the text after it (10) does not.
    const auto p = report::paginate({text(90), heading(), text(10)}, kPage);
    EXPECT_EQ(parts(p, 1).at(0).page, 1);
    EXPECT_EQ(parts(p, 2).at(0).page, 1);
    EXPECT_TRUE(p.opens_chapter.at(1));
    // Before a long table it needs the head and the first rows only.
    const auto q = report::paginate({text(70), heading(), table(5, 40, 4)}, kPage);
    EXPECT_EQ(parts(q, 1).at(0).page, 0);
    EXPECT_EQ(parts(q, 2).at(0).page, 0);
}

TEST(Paginate, ATableThatFitsOnAPageIsNeverSplitALongerOneBreaksBetweenRows)
{
    const auto p = report::paginate({text(60), table(6, 10, 5)}, kPage);  // 56 high, 40 left
    ASSERT_EQ(parts(p, 1).size(), 1u);
    EXPECT_EQ(parts(p, 1)[0].page, 1);
    EXPECT_EQ(parts(p, 1)[0].end_row, 10u);

    // 41 rows of 5 under a head of 6: parts of whole rows, in order, the head on each,
    // none with fewer than the least rows a part keeps (the last one neither).
    const auto q = report::paginate({text(40), table(6, 41, 5)}, kPage);
    const auto pieces = parts(q, 1);
    ASSERT_GE(pieces.size(), 3u);
    std::size_t next = 0;
    for (const PlacedBlock& piece : pieces) {
        EXPECT_EQ(piece.first_row, next);
        EXPECT_GE(piece.end_row - piece.first_row, report::kMinTableRows);
        EXPECT_DOUBLE_EQ(piece.height, 6 + 5.0 * double(piece.end_row - piece.first_row));
        EXPECT_LE(piece.y + piece.height, kPage);
        next = piece.end_row;
    }
    EXPECT_EQ(next, 41u);
}

TEST(Paginate, AFigureShrinksIntoTheFootOfAPageButNoFurther)
{
    const auto p = report::paginate({text(40), figure(80, 50)}, kPage);
    EXPECT_EQ(parts(p, 1).at(0).page, 0);
    EXPECT_DOUBLE_EQ(parts(p, 1)[0].height, 60);
    const auto q = report::paginate({text(60), figure(80, 50), text(10)}, kPage);
    EXPECT_EQ(parts(q, 1).at(0).page, 1);
    EXPECT_DOUBLE_EQ(parts(q, 1)[0].height, 80);
}

TEST(Paginate, ALaterTableOrFigureOfTheChapterFillsAHoleButNoneComesFromTheNextChapter)
{
    // The table of 70 leaves 50 blank when it moves on; the figure after it takes the room.
    const auto p = report::paginate({text(50), table(10, 12, 5), figure(40, 30), heading(), text(10)}, kPage);
    EXPECT_EQ(parts(p, 2).at(0).page, 0);
    EXPECT_EQ(parts(p, 1).at(0).page, 1);
    EXPECT_GE(p.used.at(0), kPage * (1 - report::kMaxBlankShare));

    // Only a heading follows: the page stays short, before the chapter.
    const auto q = report::paginate({text(50), table(10, 12, 5), heading(), figure(40, 30)}, kPage);
    EXPECT_EQ(parts(q, 2).at(0).page, parts(q, 3).at(0).page);
    EXPECT_DOUBLE_EQ(q.used.at(0), 50);
}

TEST(Paginate, ABlockKeptWithThePreviousOneGetsItsRoom)
{
    FlowBlock signature = text(20);
    signature.keep_with_previous = true;
    const auto p = report::paginate({text(30), figure(70, 40), signature}, kPage);
    EXPECT_EQ(parts(p, 2).at(0).page, 0);
    EXPECT_DOUBLE_EQ(parts(p, 1)[0].height, 50);
    EXPECT_EQ(p.pages, 1);
}


/// Where a table's parts fall: a page and a number of rows each.
using Parts = std::vector<std::pair<int, std::size_t>>;

Parts rows_by_page(const report::Pagination& p, std::size_t i)
{
    Parts out;
    for (const PlacedBlock& part : parts(p, i))
        out.emplace_back(part.page, part.end_row - part.first_row);
    return out;
}

// A table longer than a page (a head of 6 and rows of 5: 18 rows to a page) leaves no row
// alone at the foot of a page, nor at the top of the last one: a part keeps three rows at
// least, taken from the part before it when the table would end with fewer.
TEST(Paginate, NoTableRowIsLeftAloneAtTheFootOrTheTopOfAPage)
{
    struct Case {
        const char* name;
        std::vector<FlowBlock> before;  ///< what stands above the table on its first page
        std::size_t rows;
        Parts parts;
    };
    const Case cases[] = {
        {"one row would fit at the foot", {text(85)}, 30, {{1, 18}, {2, 12}}},
        {"two rows would fit at the foot", {text(80)}, 30, {{1, 18}, {2, 12}}},
        {"three rows fit the foot exactly", {text(79)}, 30, {{0, 3}, {1, 18}, {2, 9}}},
        {"one row left for the last page", {}, 19, {{0, 16}, {1, 3}}},
        {"two rows left for the last page", {}, 20, {{0, 17}, {1, 3}}},
        {"three rows left for the last page", {}, 21, {{0, 18}, {1, 3}}},
        {"a heading goes on with the head and three rows", {text(75), heading()}, 30, {{1, 17}, {2, 13}}},
        {"a heading and three rows fit the foot exactly", {text(74), heading()}, 30, {{0, 3}, {1, 18}, {2, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FlowBlock> blocks = c.before;
        blocks.push_back(table(6, c.rows, 5));
        const auto p = report::paginate(blocks, kPage);
        EXPECT_EQ(rows_by_page(p, blocks.size() - 1), c.parts);
        if (c.before.size() == 2) {  // the heading stands on the table's first page
            EXPECT_EQ(parts(p, 1).at(0).page, c.parts.front().first);
        }
    }
}

// A table's note goes with its last row: a table that fits without its note but not with it
// moves on whole, and a long table's note stands under its last part, which keeps three rows.
TEST(Paginate, ATablesNoteStaysWithItsLastRow)
{
    struct Case {
        const char* name;
        double above;  ///< the text above the table
        std::size_t rows;
        Parts parts;
        double last_height;  ///< of the last part, the note's 6 included
    };
    const Case cases[] = {
        {"fits with its note", 68, 4, {{0, 4}}, 6 + 20 + 6},
        {"fits only without its note", 69, 4, {{1, 4}}, 6 + 20 + 6},
        {"a page long only with its note", 0, 18, {{0, 15}, {1, 3}}, 6 + 15 + 6},
        {"long, the note under the last part", 0, 30, {{0, 18}, {1, 12}}, 6 + 60 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FlowBlock> blocks;
        if (c.above > 0)
            blocks.push_back(text(c.above));
        blocks.push_back(table(6, c.rows, 5, 6));
        const auto p = report::paginate(blocks, kPage);
        const std::size_t t = blocks.size() - 1;
        EXPECT_EQ(rows_by_page(p, t), c.parts);
        const auto pieces = parts(p, t);
        ASSERT_FALSE(pieces.empty());
        EXPECT_DOUBLE_EQ(pieces.back().height, c.last_height);
        for (std::size_t k = 0; k + 1 < pieces.size(); ++k)  // the parts before hold no note
            EXPECT_DOUBLE_EQ(pieces[k].height, 6 + 5.0 * double(pieces[k].end_row - pieces[k].first_row));
        EXPECT_LE(pieces.back().y + pieces.back().height, kPage);
    }
    EXPECT_DOUBLE_EQ(report::table_block(6, {}, 4).height, 10);  // a table without rows: under its head
}

// A block that fits the rest of a page takes it; one that does not moves on, and when that
// leaves more than a quarter of the page blank, the later tables and figures of its chapter
// that fit come forward into the hole, in order, until it is a quarter or less.
TEST(Paginate, AHoleAtAPagesFootIsFilledByWhatFitsAndOnlyWhenLarge)
{
    struct Case {
        const char* name;
        std::vector<FlowBlock> blocks;
        std::vector<int> pages;  ///< of each block's first part
        double used;             ///< of the first page
    };
    const Case cases[] = {
        {"a table fits the foot exactly", {text(70), table(10, 4, 5)}, {0, 0}, 100},
        {"a figure at its least fits the foot exactly", {text(60), figure(80, 40)}, {0, 0}, 100},
        {"a hole of a quarter stays", {text(75), table(10, 4, 5), figure(20, 20)}, {0, 1, 1}, 75},
        {"a hole over a quarter takes a figure", {text(74), table(10, 4, 5), figure(20, 20)}, {0, 1, 0}, 94},
        {"and a table", {text(74), table(10, 4, 5), table(6, 2, 5)}, {0, 1, 0}, 90},
        {"a figure shrinks into the hole", {text(50), table(10, 12, 5), figure(70, 30)}, {0, 1, 0}, 100},
        {"what does not fit is passed over",
         {text(50), table(10, 12, 5), table(10, 10, 5), figure(40, 40)},
         {0, 1, 2, 0},
         90},
        {"filling stops at a quarter",
         {text(50), table(10, 12, 5), figure(25, 25), figure(20, 20)},
         {0, 1, 0, 1},
         75},
        {"nothing comes from the next chapter",
         {text(50), table(10, 12, 5), heading(), figure(40, 30)},
         {0, 1, 2, 2},
         50},
        {"text does not come forward", {text(50), table(10, 12, 5), text(10)}, {0, 1, 1}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = report::paginate(c.blocks, kPage);
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            EXPECT_EQ(parts(p, i).at(0).page, c.pages[i]) << "block " << i;
        EXPECT_DOUBLE_EQ(p.used.at(0), c.used);
    }
}

}  // namespace
