#pragma once
// The calculation report of one analysed model as an A4 PDF in Spanish: the
// content of report_content, the design spectrum, and the model, its first
// four modes and its deformed shape as vector drawings.

#include "report/page_layout.h"
#include "report/report_content.h"

#include "analysis/common/force_units.h"
#include "analysis/inputs/project_data.h"

#include "plot/elevation_view.h"
#include "plot/figure.h"
#include "plot/line_chart.h"
#include "plot/plan_view.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <stdexcept>

class QIODevice;

namespace fe {
class Engine;
}

namespace report {

/// A report that cannot be written; what() says where and why, in Spanish.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The deformed shape of one direction's static step, of the sign whose drifts govern.
struct DeformedShape {
    QString direction;
    std::shared_ptr<plot::Figure> figure;
    double scale = 1;  ///< the magnification of the displacements, plot::readable_scale
};

struct CalculationReport {
    analysis::ProjectData project;  ///< the title block and the signature line
    QString date;                   ///< the title block's date: the project's, else the day it is made
    QString title;
    QString subtitle;
    QStringList verdicts;
    QStringList notes;
    std::vector<ReportSection> sections;
    plot::LineChart spectrum;
    QString spectrum_caption;  ///< with the key to the chart's red points
    std::shared_ptr<plot::Figure> model;
    plot::PlanView plan;  ///< level 1, its centre of mass and the eccentricities
    std::array<std::shared_ptr<plot::Figure>, 4> modes;
    std::vector<DeformedShape> deformed;  ///< X, then Y
    analysis::ForceUnits force_units;     ///< of every force and moment written
    ReportSection forces;                 ///< "Fuerzas de diseño", its heading unnumbered
    std::vector<plot::ElevationView> force_elevations;  ///< the most loaded line along X, then along Y
    ReportSection annex;                  ///< every member's envelope, printed when asked for
};

/// What the engineer chooses to hand in beyond the report itself.
struct ReportOptions {
    bool member_forces_annex = false;  ///< every member's envelope, in an annex
};

/// Runs the seismic check of `in` along X and Y (its seismic fields read
/// from `source`) in `engine` and makes its report: each deformed shape
/// drawn right after its static step, the design forces after the check,
/// the mode shapes last (that runs the engine's eigen again). Throws what
/// the check throws, and AnalysisError when a drawing or a load case cannot
/// be made.
CalculationReport make_report(fe::Engine& engine, const analysis::ModelInputs& in, const analysis::FieldSource& source,
                              const analysis::ProjectData& project = {});

/// Paints the report as an A4 PDF onto `device`, which must be open for
/// writing; returns where its blocks fell, page by page.
Pagination write_report_pdf(QIODevice& device, const CalculationReport& report, const ReportOptions& options = {});

/// Writes the PDF to `path` through a temporary file beside it, renamed
/// into place once complete: a failure leaves any earlier file as it was.
/// A folder, device, FIFO or socket at `path` is refused, and so is a `path`
/// that is the same file as one of `keep` (the model the report is of).
/// Throws ReportError.
void save_report_pdf(const QString& path, const CalculationReport& report, const QStringList& keep = {},
                     const ReportOptions& options = {});

}  // namespace report
