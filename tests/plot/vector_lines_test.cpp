// Lines for a PDF: the segments and polylines a stroke needs to draw what
// every segment drawn alone draws.
#include "test_suites.h"

#include "plot/vector_lines.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

namespace {

using Polylines = std::vector<std::vector<QPointF>>;

}  // namespace

// QtTest stores table columns as QVariant, so the alias must be a known metatype before addColumn
// and QFETCH use it. The macro has to stand at global scope, hence the anonymous namespace closed
// before it and reopened after.
Q_DECLARE_METATYPE(Polylines)

namespace {

class VectorLinesTests : public QObject {
    Q_OBJECT

private slots:
    void polylines_data()
    {
        QTest::addColumn<Polylines>("lines");
        QTest::addColumn<Polylines>("stroked");
        // The middle piece comes last and the second one is reversed, so ends must be matched
        // whatever the order or direction.
        QTest::newRow("a line of members in any order and direction")
            << Polylines{{{0, 0}, {1, 0}}, {{3, 0}, {2, 0}}, {{1, 0}, {2, 0}}} << Polylines{{{0, 0}, {3, 0}}};
        QTest::newRow("a slanted line, as projected")
            << Polylines{{{0, 0}, {0.1, 0.3}}, {{0.1, 0.3}, {0.2, 0.6}}} << Polylines{{{0, 0}, {0.2, 0.6}}};
        QTest::newRow("a corner stays") << Polylines{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}
                                        << Polylines{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}};
        QTest::newRow("a gap stays") << Polylines{{{0, 0}, {1, 0}}, {{1.5, 0}, {2, 0}}}
                                     << Polylines{{{0, 0}, {1, 0}}, {{1.5, 0}, {2, 0}}};
        // Both segments lie on the same side of their shared end (2, 0): they overlap instead of
        // extending each other, so they are not joined.
        QTest::newRow("a segment back over the line stays")
            << Polylines{{{0, 0}, {2, 0}}, {{2, 0}, {1, 0}}} << Polylines{{{0, 0}, {2, 0}}, {{2, 0}, {1, 0}}};
        // The middle point is 0.009 off the chord from (0, 0) to (10, 0), just under the limit;
        // the next row's 0.02 is over it.
        QTest::newRow("a point within 0.01 px of its line goes")
            << Polylines{{{0, 0}, {5, 0.009}, {10, 0}}} << Polylines{{{0, 0}, {10, 0}}};
        QTest::newRow("a point farther off stays")
            << Polylines{{{0, 0}, {5, 0.02}, {10, 0}}} << Polylines{{{0, 0}, {5, 0.02}, {10, 0}}};
        // The tip (10, 0) is at distance 0 from the line through the ends (0, 0) and (5, 0), yet
        // dropping it would halve the length drawn.
        QTest::newRow("a polyline that turns back keeps its tip")
            << Polylines{{{0, 0}, {10, 0}, {5, 0}}} << Polylines{{{0, 0}, {10, 0}, {5, 0}}};
        QTest::newRow("a curve keeps what bends it") << Polylines{{{0, 0}, {1, 0.5}, {2, 0.5}, {3, 0}}}
                                                     << Polylines{{{0, 0}, {1, 0.5}, {2, 0.5}, {3, 0}}};
    }
    void polylines()
    {
        QFETCH(Polylines, lines);
        QFETCH(Polylines, stroked);
        QCOMPARE(plot::vector_polylines(lines), stroked);
    }

    void onlyPdfPaintsVectors()
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter on_image(&image);
        QVERIFY(!plot::paints_vectors(on_image));
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Declared after the buffer and the writer, the painter is destroyed first and ends its
        // painting while both still exist.
        QPainter on_pdf(&writer);
        QVERIFY(plot::paints_vectors(on_pdf));
    }
};

}  // namespace

std::unique_ptr<QObject> make_vector_lines_tests() { return std::make_unique<VectorLinesTests>(); }

#include "vector_lines_test.moc"
