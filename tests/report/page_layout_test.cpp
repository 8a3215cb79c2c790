// Where blocks fall on pages of height 100: headings, tables that fit or do
// not, figures that shrink, and the holes a later block of the chapter fills.
#include "report/page_layout.h"

#include <gtest/gtest.h>

#include <numeric>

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
FlowBlock table(double head, std::size_t rows, double row)
{
    FlowBlock b = block(Kind::Table, head);
    b.rows.assign(rows, row);
    return b;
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

}  // namespace
