// The report's "Fuerzas de diseño" against values worked out here from the
// design forces of the OpenSees run G1b (bays of 6 m along X, 4 and 7 m along Y).
#include "usual_frame.h"

#include "report/design_forces_section.h"
#include "report/force_elevation.h"
#include "report/number_format.h"

#include "analysis/forces/design_forces.h"
#include "analysis/common/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using analysis::MemberKind;

// The analysis runs once for the whole suite, and its frame, forces and section are shared through
// static pointers that the tests only read. Expected cells are built as formatted text, so a
// change of decimals, wording or column order in a table fails a test just as a wrong value does.
class DesignForcesPart : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the analysis fills the frame, the design forces are computed from its
        // engine, inputs and result, and the section is written from those forces.
        frame = new report::test::AnalysedFrame;
        report::test::analyse(*frame, "G1b.json");
        forces = new analysis::DesignForces(analysis::run_design_forces(frame->engine, frame->inputs, frame->result));
        section = new report::ReportSection(report::design_forces_section(*forces, {}));
    }
    static void TearDownTestSuite()
    {
        delete section;
        delete forces;
        delete frame;
    }

    // The first title with this prefix wins, so a prefix must be long enough to tell the tables
    // apart: "Columnas" alone would fit both column tables. The reference points into the shared
    // section. A missing table throws, which GoogleTest reports as a failure of the calling test.
    static const report::ReportTable& table(const QString& starts)
    {
        for (const report::ReportTable& t : section->tables)
            if (t.title.startsWith(starts))
                return t;
        throw std::runtime_error("no table " + starts.toStdString());
    }
    static QString kN(double v) { return report::fixed(v / 1000, 2); }
    // `i` is an index into forces->members; the envelope and each combined response are indexed
    // the same way.
    static QString named(std::size_t i)
    {
        return QString("%1 · %2").arg(forces->members[i].tag).arg(report::member_place(forces->members[i]));
    }

    // Static because SetUpTestSuite runs without a fixture object, and GoogleTest makes a new
    // fixture object for each test.
    static report::test::AnalysedFrame* frame;
    static analysis::DesignForces* forces;
    static report::ReportSection* section;
};

report::test::AnalysedFrame* DesignForcesPart::frame = nullptr;
analysis::DesignForces* DesignForcesPart::forces = nullptr;
report::ReportSection* DesignForcesPart::section = nullptr;

TEST_F(DesignForcesPart, LoadCasesPerSquareMetreAndTheCombinations)
{
    const analysis::ModelInputs& in = frame->inputs;
    const report::ReportTable& loads = table("Casos de carga");
    // The inputs hold masses, hence the factor g. Loads per area stand in column 2; the beam's own
    // weight, density times section times g, is per length and stands in column 3.
    EXPECT_EQ(loads.rows[0][2], kN((in.wLosa + in.wAcab + in.wTabi) * analysis::units::g));
    EXPECT_EQ(loads.rows[1][3], kN(in.rho * in.b * in.h * analysis::units::g));
    // The row is found by its label, not its position, and the ASSERT below stops the test before
    // an end iterator is dereferenced.
    const auto live = std::find_if(loads.rows.begin(), loads.rows.end(), [](const QStringList& r) { return r[0] == "CV"; });
    ASSERT_NE(live, loads.rows.end());
    EXPECT_EQ((*live)[2], kN(in.wLive * analysis::units::g));

    const report::ReportTable& combos = table("Combinaciones");
    // The count must hold before rows up to index 8 are read. The minus in the expected texts is
    // the typographic sign, not a hyphen, and the comparison is exact.
    ASSERT_EQ(combos.rows.size(), 9u);
    EXPECT_EQ(combos.rows[0], QStringList({"U1", "1.4 CM + 1.7 CV"}));
    EXPECT_EQ(combos.rows[2], QStringList({"U3_X", "1.25 (CM + CV) − CS_X"}));
    EXPECT_EQ(combos.rows[8], QStringList({"U5_Y", "0.9 CM − CS_Y"}));
}

TEST_F(DesignForcesPart, BeamsGoverningValuesPerStoreyAndKind)
{
    const report::ReportTable& beams = table("Vigas");
    const analysis::Envelope& e = forces->envelope;
    std::size_t row = 0;
    // The loops follow the table's row order: storeys upwards, and within each storey the X beams
    // before the Y beams.
    for (int storey = 1; storey <= frame->inputs.nz; ++storey)
        for (MemberKind kind : {MemberKind::BeamX, MemberKind::BeamY}) {
            // The start values lie beyond any real result, so the first beam replaces them. Shear
            // is compared by absolute value, so -1 lets even a zero shear name a member.
            double support = 1e300, span = -1e300, shear = -1;
            std::size_t at_support = 0, at_span = 0, at_shear = 0;
            for (std::size_t i = 0; i < forces->members.size(); ++i) {
                const analysis::FrameMember& m = forces->members[i];
                if (m.kind != kind || m.storey != storey)
                    continue;
                // Stations 0 to 4 hold moments along the beam, with 0 and 4 at its supports; 5 to
                // 9 hold shears. The strict comparison keeps the first member on a tie, and the
                // table has to name that same one.
                for (std::size_t s : {0u, 4u})
                    if (e.min[i].stations[s] < support)
                        support = e.min[i].stations[s], at_support = i;
                for (std::size_t s : {1u, 2u, 3u})
                    if (e.max[i].stations[s] > span)
                        span = e.max[i].stations[s], at_span = i;
                // Shear governs by size whatever its sign, so both bounds of the envelope are
                // tried: with -80 and 60 the answer is 80.
                for (std::size_t s = 5; s < 10; ++s)
                    for (double v : {e.min[i].stations[s], e.max[i].stations[s]})
                        if (std::abs(v) > shear)
                            shear = std::abs(v), at_shear = i;
            }
            ASSERT_LT(row, beams.rows.size());
            const QStringList& r = beams.rows[row++];
            EXPECT_EQ(r, QStringList({QString::number(storey), report::member_kind_text(kind), kN(support),
                                      named(at_support), kN(span), named(at_span), kN(shear), named(at_shear)}));
            EXPECT_LT(support, 0);  // hogging at the supports, sagging in the span
            EXPECT_GT(span, 0);
        }
    // Catches rows in the table beyond one per storey and direction.
    EXPECT_EQ(row, beams.rows.size());
}

TEST_F(DesignForcesPart, ColumnsAxialForceWithItsMomentAndLargestMomentAndShear)
{
    const report::ReportTable& axial = table("Columnas: fuerza axial");
    const report::ReportTable& bending = table("Columnas: momento");
    ASSERT_EQ(axial.rows.size(), std::size_t(frame->inputs.nz));
    // The moment printed beside an axial force must act in the same combination. The envelope
    // mixes combinations, so each one is worked out on its own here.
    std::vector<analysis::CaseResponse> combined;
    for (const analysis::Combination& u : forces->combinations)
        combined.push_back(forces->combination(u));
    // The twelve end values are six for each end: axial force at 0, shears at 1 and 2, moments at
    // 4 and 5, and the same again from 6. The result is the largest single component, not the
    // resultant of two.
    const auto end_moment = [](const analysis::MemberResponse& r) {
        return std::max({std::abs(r.end[4]), std::abs(r.end[5]), std::abs(r.end[10]), std::abs(r.end[11])});
    };
    for (int storey = 1; storey <= frame->inputs.nz; ++storey) {
        double most = -1e300, least = 1e300, m_most = 0, m_least = 0, moment = -1, shear = -1;
        std::size_t i_most = 0, i_least = 0, u_most = 0, u_least = 0, i_moment = 0, i_shear = 0;
        for (std::size_t i = 0; i < forces->members.size(); ++i) {
            if (forces->members[i].kind != MemberKind::Column || forces->members[i].storey != storey)
                continue;
            for (std::size_t u = 0; u < combined.size(); ++u) {
                // end[0] is positive in compression, so the sign is turned to make tension
                // positive. The greatest N, `most`, is therefore the least compression, and
                // `least` is the heaviest compression.
                const double N = -combined[u][i].end[0];
                // Moment, member and combination are stored together with N, since the row
                // describes one single state of one column.
                if (N > most)
                    most = N, m_most = end_moment(combined[u][i]), i_most = i, u_most = u;
                if (N < least)
                    least = N, m_least = end_moment(combined[u][i]), i_least = i, u_least = u;
            }
            // The largest moment and shear are reported without a companion force, so the envelope
            // is enough; both bounds count because only the size matters.
            for (const analysis::MemberResponse* r : {&forces->envelope.max[i], &forces->envelope.min[i]}) {
                if (end_moment(*r) > moment)
                    moment = end_moment(*r), i_moment = i;
                for (std::size_t k : {1u, 2u, 7u, 8u})
                    if (std::abs(r->end[k]) > shear)
                        shear = std::abs(r->end[k]), i_shear = i;
            }
        }
        const auto u_name = [](std::size_t u) { return QString::fromStdString(forces->combinations[u].name); };
        const std::size_t row = std::size_t(storey - 1);
        EXPECT_EQ(axial.rows[row], QStringList({QString::number(storey), kN(most), kN(m_most),
                                                named(i_most) + " · " + u_name(u_most), kN(least), kN(m_least),
                                                named(i_least) + " · " + u_name(u_least)}));
        EXPECT_LT(least, 0);  // compression
        EXPECT_EQ(bending.rows[row], QStringList({QString::number(storey), kN(moment), named(i_moment), kN(shear),
                                                  named(i_shear)}));
    }
}

TEST_F(DesignForcesPart, MostLoadedLineAndTheAnnexOfEveryMember)
{
    // The line drawn carries the largest beam moment of the envelope among its direction's lines.
    for (analysis::Direction along : {analysis::Direction::X, analysis::Direction::Y}) {
        // `chosen` stays -1 if the returned line is not among those of this direction, and then
        // differs from `best`, which is at least 0 once a line has been compared. Comparing
        // moments rather than indices accepts either of two equally loaded lines.
        double best = -1, chosen = -1;
        const analysis::FrameLine line = report::most_loaded_line(frame->inputs, *forces, along);
        for (const analysis::FrameLine& l : analysis::frame_lines(frame->inputs)) {
            if (l.along != along)
                continue;
            double largest = 0;
            // The kind test in the inner loop's condition skips columns, so only beam moments at
            // stations 0 to 4 count.
            for (std::size_t i : analysis::line_members(forces->members, l))
                for (std::size_t s = 0; s < 5 && forces->members[i].kind != MemberKind::Column; ++s)
                    largest = std::max({largest, std::abs(forces->envelope.max[i].stations[s]),
                                        std::abs(forces->envelope.min[i].stations[s])});
            best = std::max(best, largest);
            if (l.index == line.index)
                chosen = largest;
        }
        EXPECT_EQ(chosen, best);
    }

    const report::ReportSection annex = report::member_forces_annex(*forces, {});
    ASSERT_EQ(annex.tables.size(), 2u);
    std::size_t columns = 0;
    // Each comparison adds 0 or 1, which gives the number of columns. The annex has one row per
    // member, beams in its first table and columns in its second.
    for (const analysis::FrameMember& m : forces->members)
        columns += m.kind == MemberKind::Column;
    EXPECT_EQ(annex.tables[0].rows.size(), forces->members.size() - columns);
    EXPECT_EQ(annex.tables[1].rows.size(), columns);
    // The first column's foot: the least compression and the most.
    EXPECT_EQ(annex.tables[1].rows[0][3], kN(-forces->envelope.min[0].end[0]));
    // The turned sign swaps the bounds: if end[0] runs from 300000 to 500000 N, N runs from -300
    // to -500 kN, so the envelope's maximum gives the lowest N. Member 0 must be a column for this
    // row to match.
    EXPECT_EQ(annex.tables[1].rows[0][4], kN(-forces->envelope.max[0].end[0]));
}

}  // namespace
