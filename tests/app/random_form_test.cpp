// Random fillings of the form and random clicks of the three buttons. Every
// click ends with its new result or with a message that says why not, and
// the panels only ever show drawings of the last inputs that succeeded.
//
// TERVANE_SEED picks the sequence (printed at the start, so that a failure
// can be replayed); TERVANE_RANDOM_FORM_ITERATIONS the number of fillings.

#include "app_tests.h"
#include "form_fixture.h"
#include "main_window.h"

#include "analysis/check/drift_table.h"
#include "analysis/qt/results_model.h"
#include "plot/axes3d.h"
#include "plot/figure.h"

#include <algorithm>
#include <QMessageBox>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

namespace {

using analysis::Field;

unsigned env_or(const char* name, unsigned fallback)
{
    const char* value = std::getenv(name);
    return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

/// Texts a user might type, good and bad, drawn from one generator.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : rng_(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    /// A text that is not a usable value of any field.
    QString bad()
    {
        static const char* const texts[] = {"",           "   ", "abc",  "3,5",   "0,25", "1e999", "-1e999",
                                            "nan",        "inf", "0x10", "1.2.3", "--2",  "+-1",   "4 5",
                                            "2147483648", "e5",  ".",    "-",     "１"};
        return texts[pick(0, int(std::size(texts)) - 1)];
    }

    /// Whole metres: mostly 1 to 8, now and then 0 or negative.
    QString length() { return chance(0.03) ? QString::number(pick(-3, 0)) : padded(QString::number(pick(1, 8))); }

    /// Bays: mostly 1 to 3, sometimes none; now and then a grid far above
    /// the node limit.
    QString bays(bool none_allowed)
    {
        if (chance(0.02))
            return QString::number(pick(20, 100000));
        return padded(QString::number(none_allowed && chance(0.1) ? 0 : pick(1, 3)));
    }

    /// A double in [lo, hi] in one of the usual notations; now and then
    /// zero, negative, or absurdly large but finite.
    QString real(double lo, double hi)
    {
        if (chance(0.02))
            return chance(0.5) ? "0" : "-" + QString::number(std::uniform_real_distribution<double>(0.1, 10)(rng_));
        if (chance(0.005))
            return "1e300";
        const double value = std::uniform_real_distribution<double>(lo, hi)(rng_);
        switch (pick(0, 3)) {
        case 0: return padded(QString::number(value, 'f', 3));
        case 1: return QString::number(value, 'e', 4);
        case 2: return "+" + QString::number(value, 'g', 6);
        default: return QString::number(value, 'g', 17);
        }
    }

private:
    QString padded(const QString& text) { return chance(0.1) ? " " + text + "\t" : text; }

    std::mt19937 rng_;
};

struct FieldRange {
    Field field;
    double lo, hi;
};

// Plausible ranges of the double fields.
const FieldRange ranges[] = {{Field::Fc, 150, 400},  {Field::B, 0.15, 0.6},    {Field::H, 0.2, 0.9},
                             {Field::A, 0.25, 0.8},  {Field::Rho, 1800, 2600}, {Field::WLive, 0, 500},
                             {Field::WLosa, 0, 500}, {Field::WAcab, 0, 200},   {Field::WTabi, 0, 300},
                             {Field::Z, 0.1, 0.45},  {Field::U, 1, 1.5},       {Field::S, 0.8, 2},
                             {Field::Tp, 0.4, 1},    {Field::Tl, 1.5, 3},      {Field::R, 1, 8}};

const Field grid_fields[] = {Field::Dx, Field::Nx, Field::Dy, Field::Ny, Field::Dz, Field::Nz};

/// The grid as the form holds it, read independently of the app; empty when
/// a cell is missing or not a whole number.
std::optional<Grid> form_grid(const Ui_MainWindow& ui)
{
    Grid g;
    int* counts[] = {&g.nx, &g.ny, &g.nz};
    for (int row = 0; row < 3; ++row) {
        const QTableWidgetItem* item = ui.table_grilla->item(row, 0);
        bool ok = false;
        if (item)
            *counts[row] = item->text().trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return g;
}

int node_count(const Grid& g) { return (g.nx + 1) * (g.ny + 1) * (g.nz + 1) + g.nz; }

/// Drops the offscreen platform's note on every window shown (hundreds of
/// message boxes here) while it lives; every other message goes through.
class QuietWindowNotes {
public:
    QuietWindowNotes() { previous = qInstallMessageHandler(handle); }
    ~QuietWindowNotes() { qInstallMessageHandler(previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (!text.contains("propagateSizeHints"))
            previous(type, context, text);
    }
    static inline QtMessageHandler previous = nullptr;
};

}  // namespace

class RandomFormTest : public QObject {
    Q_OBJECT

private slots:
    void everyClickEndsWithItsResultOrAMessage();

private:
    void fill(Ui_MainWindow& ui, RandomTexts& random);
    void click(int button, const QString& where);
    void newWindow();

    std::unique_ptr<app::MainWindow> window;
    PanelFigures shown{};  // what the panels showed after the last click
    const analysis::ResultsModel* results = nullptr;
    int successes = 0;
    int failures = 0;
};

void RandomFormTest::newWindow()
{
    if (window)
        discard_messages(*window);
    window = std::make_unique<app::MainWindow>();
    flush_deletes();
    shown = {};
    results = nullptr;
}

void RandomFormTest::fill(Ui_MainWindow& ui, RandomTexts& random)
{
    // Mostly a usable form with now and then one to three bad fields.
    const bool all_good = random.chance(0.6);
    const int bad_fields = all_good ? 0 : random.pick(1, 3);
    set_field(ui, Field::Dx, random.length());
    set_field(ui, Field::Nx, random.bays(true));
    set_field(ui, Field::Dy, random.length());
    set_field(ui, Field::Ny, random.bays(true));
    set_field(ui, Field::Dz, random.length());
    set_field(ui, Field::Nz, random.bays(false));
    for (const FieldRange& r : ranges)
        set_field(ui, r.field, random.real(r.lo, r.hi));
    for (int i = 0; i < bad_fields; ++i) {
        const int which = random.pick(0, int(std::size(grid_fields) + std::size(ranges)) - 1);
        const bool grid = which < int(std::size(grid_fields));
        const Field field = grid ? grid_fields[which] : ranges[which - std::size(grid_fields)].field;
        if (grid && random.chance(0.3)) {
            // A cell without item, as one never edited.
            const auto [row, column] = grid_cell(field);
            delete ui.table_grilla->takeItem(row, column);
        } else {
            set_field(ui, field, grid && random.chance(0.3) ? "2.0" : random.bad());
        }
    }
    switch (random.pick(0, 2)) {
    case 0: ui.rbtn_x->setChecked(true); break;
    case 1: ui.rbtn_y->setChecked(true); break;
    default:
        // Neither, as when the window opens.
        for (QRadioButton* b : {ui.rbtn_x, ui.rbtn_y}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

// button 0 GRAFICAR, 1 ANALIZAR, 2 VER RESULTADOS.
void RandomFormTest::click(int button, const QString& where)
{
    Ui_MainWindow& ui = window->ui;
    discard_messages(*window);
    const std::optional<Grid> grid = form_grid(ui);
    QPushButton* const buttons[] = {ui.btn_graficar, ui.btn_analizar, ui.btn_resultados};
    buttons[button]->click();
    // A value that looks typed in another unit is asked about first: go on with it.
    if (unit_notice(*window))
        QVERIFY2(answer_unit_notice(*window, "Continuar"), qPrintable(where + ": a notice without Continuar"));

    const PanelFigures now = panel_figures(ui);
    const analysis::ResultsModel* now_results = window->model.get();
    const QMessageBox* message = error_message(*window);
    if (message) {
        ++failures;
        QVERIFY2(!message->text().isEmpty(), qPrintable(where + ": an empty message"));
        for (std::size_t i = 0; i < now.size(); ++i)
            QVERIFY2(now[i] == shown[i], qPrintable(where + QString(": a failed click changed panel %1").arg(i)));
        QVERIFY2(now_results == results, qPrintable(where + ": a failed click changed the results"));
        return;
    }

    ++successes;
    QVERIFY2(grid, qPrintable(where + ": a click succeeded on a grid that is not whole numbers"));
    const int nodes = node_count(*grid);
    if (button == 0) {
        for (std::size_t i = 0; i < 5; ++i)
            QVERIFY2(now[i] && now[i] != shown[i], qPrintable(where + QString(": panel %1 not redrawn").arg(i)));
        QVERIFY2(now[5] == shown[5], qPrintable(where + ": GRAFICAR changed the deformed shape"));
        const auto& texts = now[0]->axes().at(0)->texts();
        const int labels =
            int(std::count_if(texts.begin(), texts.end(), [](const plot::Text3D& t) { return t.switchable; }));
        QVERIFY2(labels == nodes, qPrintable(where + QString(": %1 node labels for %2 nodes").arg(labels).arg(nodes)));
    } else {
        for (std::size_t i = 0; i < 5; ++i)
            QVERIFY2(now[i] == shown[i], qPrintable(where + QString(": the analysis changed panel %1").arg(i)));
        QVERIFY2(now[5] && now[5] != shown[5], qPrintable(where + ": deformed shape not redrawn"));
        const int points = int(now[5]->axes().at(0)->points().size());
        QVERIFY2(points == nodes, qPrintable(where + QString(": %1 displaced nodes for %2").arg(points).arg(nodes)));
        if (button == 2) {
            QVERIFY2(now_results && now_results != results, qPrintable(where + ": no new results window"));
            QVERIFY2(now_results->rowCount() == grid->nz, qPrintable(where + ": results rows are not the storeys"));
        } else {
            QVERIFY2(now_results == results, qPrintable(where + ": ANALIZAR changed the results"));
        }
    }
    shown = now;
    results = now_results;
}

void RandomFormTest::everyClickEndsWithItsResultOrAMessage()
{
    const unsigned seed = env_or("TERVANE_SEED", 7031);
    const unsigned iterations = env_or("TERVANE_RANDOM_FORM_ITERATIONS", 100);
    qInfo("random form: seed %u, %u fillings (replay with TERVANE_SEED=%u)", seed, iterations, seed);
    RandomTexts random(seed);
    const QuietWindowNotes quiet;
    newWindow();
    for (unsigned i = 0; i < iterations; ++i) {
        if (random.chance(0.02))
            newWindow();  // every grid cell without item again
        fill(window->ui, random);
        const int clicks = random.pick(1, 3);
        for (int c = 0; c < clicks; ++c) {
            const int button = random.pick(0, 2);
            click(button, QString("seed %1, filling %2, click %3 (button %4)").arg(seed).arg(i).arg(c).arg(button));
            if (QTest::currentTestFailed())
                return;
        }
        if (i % 20 == 0)
            flush_deletes();
    }
    qInfo("random form: %d clicks succeeded, %d reported a failure", successes, failures);
    QVERIFY(successes > 0 && failures > 0);
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

int run_random_form_tests(int argc, char** argv)
{
    RandomFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "random_form_test.moc"
