#pragma once
// "Verificación E.030": the results of one analysis as the calculation report
// gives them, on screen: the verdicts and the two notes above, one tab per
// section with its texts and read-only tables, the design spectrum.

#include "report/report_content.h"
#include "plot/line_chart.h"

#include <QMainWindow>

class QTableWidget;

namespace app {

class VerificationWindow : public QMainWindow {
    Q_OBJECT
public:
    /// A top-level window without parent; it does not show itself.
    VerificationWindow(const std::vector<report::ReportSection>& sections, const QStringList& verdicts,
                       const QStringList& notes, const plot::LineChart& spectrum);

    /// The table titled `title` (a report table's title), or null.
    QTableWidget* table(const QString& title) const;
};

/// A read-only table widget with the report table's columns, rows and marks.
QTableWidget* make_table_widget(const report::ReportTable& table, QWidget* parent);

}  // namespace app
