/*
 * Checks the application's main window as construction leaves it, then how it answers to typed
 * texts, clicks, drawings and a change of size. Qt Test calls init before and cleanup after each
 * test function and each of its data rows, so a check starts from a new window and sees nothing of
 * another's edits. A function with a _data twin runs once per row and takes its row's values
 * through QFETCH. The expected values are written out here, so a deliberate change to the form
 * needs the same change in these tables.
 */
#include "analysis/common/field.h"
#include "analysis/files/text_field_source.h"
#include "field_units.h"
#include "form_fields.h"
#include "plain_text.h"
#include "form_texts.h"
#include "app_tests.h"
#include "form_fixture.h"
#include "main_window.h"
#include "mpl_widget.h"

#include "plot/figure.h"

#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

// Field travels inside a QVariant from the data table to the test, so addColumn<Field> and QFETCH
// need the type known to Qt's meta-type system.
Q_DECLARE_METATYPE(analysis::Field)

namespace {

// It is also the maximum a widget has until one is set, so QSize(265, kMax) means a width held at
// 265 and a height without limit.
constexpr int kMax = 16777215;  // Qt's largest widget size

// Reads a property for comparison: enums and flags as numbers, "margins" of a layout as the
// text "left,top,right,bottom" of its contents margins.
QVariant read(QObject* object, const QByteArray& property)
{
    // The name is this test's own, so it is answered before the lookup among Qt's properties. The
    // cast is not checked, so a "margins" row must name a layout.
    if (property == "margins") {
        const QMargins m = qobject_cast<QLayout*>(object)->contentsMargins();
        return QString("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    }
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    // An unknown property gives an invalid QVariant. That equals none of the expected values, so a
    // misspelt property fails its row.
    if (index < 0)
        return {};
    const QMetaProperty p = meta->property(index);
    const QVariant value = p.read(object);
    // An enum comes back in a QVariant of its own type, while the expected side holds a plain int,
    // and the two would not compare as equal. Reading the stored value as an int brings both to
    // one type; it relies on the enum or flag being stored in the size of an int.
    if (p.isEnumType() || p.isFlagType())
        return *static_cast<const int*>(value.constData());
    return value;
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = std::make_unique<app::MainWindow>(); }
    // Destroying the window here keeps two main windows from being alive at once: in init,
    // make_unique builds the new window before the assignment would free the old one.
    void cleanup() { window.reset(); }

    void properties_data();
    void properties();
    void spacers();
    void tabs();
    void iconSet_data();
    void iconSet();
    void gridCellsStartWithoutItems();
    void listsShowWhole();
    void fieldsSayTheirUnitAndShowTheirWholeText_data();
    void fieldsSayTheirUnitAndShowTheirWholeText();
    void fieldWidgetsAreTheOnesCaptioned();
    void directionsAreExclusiveAndUnchecked();
    void focusFollowsCreationOrder_data();
    void focusFollowsCreationOrder();
    void rendersUnderOffscreen();
    void leftFramesKeepTheirWidth();

private:
    std::unique_ptr<app::MainWindow> window;
};

void MainFormTest::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // The row is named after widget and property, as in "frame_11.minimumSize", and that is what a
    // failure prints. The value must have the type read() returns: QSize for sizes, int for enums
    // and flags, text for margins.
    auto row = [](const char* name, const char* cls, const char* property, QVariant value) {
        QTest::addRow("%s.%s", name, property) << QString(name) << QString(cls) << QByteArray(property) << value;
    };
    // AlignLeading is the same bit as AlignLeft, and AlignTrailing the same as AlignRight, so
    // naming both adds nothing to the number compared.
    const int left = Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
    const int centre = Qt::AlignCenter;
    const QString noMargins = "0,0,0,0";

    row("MainWindow", "app::MainWindow", "windowTitle", QString("Análisis Estático Lineal"));
    row("MainWindow", "app::MainWindow", "size", QSize(1050, 784));
    row("MainWindow", "app::MainWindow", "windowModality", int(Qt::NonModal));
    // A row on objectName compares the very name by which the object was found. What it really
    // checks is that the widget exists and has the class given; the rows for the drawing panels
    // work the same way.
    row("centralwidget", "QWidget", "objectName", QString("centralwidget"));
    row("gridLayout_2", "QGridLayout", "spacing", 0);
    row("gridLayout_2", "QGridLayout", "margins", noMargins);
    row("label", "QLabel", "text", QString("      CORVALA"));
    row("label", "QLabel", "minimumSize", QSize(0, 30));
    row("label", "QLabel", "alignment", left);
    row("label_9", "QLabel", "text", QString("Unidades : kg, m, s  "));
    row("label_9", "QLabel", "layoutDirection", int(Qt::RightToLeft));
    row("label_9", "QLabel", "alignment", right);
    row("tabWidget", "QTabWidget", "tabPosition", int(QTabWidget::West));
    row("tabWidget", "QTabWidget", "tabShape", int(QTabWidget::Rounded));
    row("tabWidget", "QTabWidget", "iconSize", QSize(20, 20));
    row("tabWidget", "QTabWidget", "tabBarAutoHide", false);
    row("tabWidget", "QTabWidget", "currentIndex", 0);
    row("tabWidget", "QTabWidget", "count", 3);

    // Modelo
    row("gridLayout_3", "QGridLayout", "spacing", 0);
    row("frame", "QFrame", "minimumSize", QSize(265, 0));
    row("frame", "QFrame", "maximumSize", QSize(265, kMax));
    row("frame", "QFrame", "frameShape", int(QFrame::StyledPanel));
    row("frame", "QFrame", "frameShadow", int(QFrame::Raised));
    row("groupBox", "QGroupBox", "title", QString("ESTRUCTURA"));
    row("groupBox", "QGroupBox", "minimumSize", QSize(0, 193));
    row("groupBox", "QGroupBox", "maximumSize", QSize(kMax, 183));
    row("table_grilla", "QTableWidget", "rowCount", 3);
    row("table_grilla", "QTableWidget", "columnCount", 2);
    row("table_grilla", "QTableWidget", "maximumSize", QSize(kMax, 500));
    row("table_grilla", "QTableWidget", "horizontalScrollBarPolicy", int(Qt::ScrollBarAlwaysOff));
    row("table_grilla", "QTableWidget", "verticalScrollBarPolicy", int(Qt::ScrollBarAlwaysOff));
    row("table_grilla", "QTableWidget", "showGrid", true);
    row("groupBox_2", "QGroupBox", "title", QString("MATERIAL Y SECCIONES"));
    row("groupBox_2", "QGroupBox", "minimumSize", QSize(0, 270));
    row("label_7", "QLabel", "text", QString("CONCRETO"));
    row("gridLayout_9", "QGridLayout", "margins", noMargins);
    row("label_8", "QLabel", "text", QString("Densidad ="));
    row("label_19", "QLabel", "text", QString("F'c ="));
    row("label_19", "QLabel", "alignment", centre);
    row("line_fc", "QLineEdit", "placeholderText", QString("En kgf/cm2"));
    row("label_10", "QLabel", "text", QString("VIGA"));
    row("gridLayout_4", "QGridLayout", "margins", noMargins);
    row("label_16", "QLabel", "text", QString("Base ="));
    row("label_18", "QLabel", "text", QString("Altura ="));
    row("label_11", "QLabel", "text", QString("COLUMNA"));
    row("horizontalLayout_4", "QHBoxLayout", "margins", noMargins);
    row("label_17", "QLabel", "text", QString("Lado ="));
    row("groupBox_3", "QGroupBox", "title", QString("CARGAS"));
    row("gridLayout_5", "QGridLayout", "margins", QString("11,11,11,11"));
    row("label_4", "QLabel", "text", QString("Combinación 100%CM + 25%CV"));
    row("label_12", "QLabel", "text", QString("VIVA ="));
    row("label_13", "QLabel", "text", QString("LOSA ="));
    row("label_14", "QLabel", "text", QString("ACABADOS ="));
    row("label_15", "QLabel", "text", QString("TABIQUERIA ="));
    row("btn_graficar", "QPushButton", "text", QString("GRAFICAR"));
    row("btn_graficar", "QPushButton", "minimumSize", QSize(80, 30));
    row("MplWidget_model", "app::MplWidget", "styleSheet", QString("background: transparent;"));

    // Modos
    row("gridLayout", "QGridLayout", "spacing", 1);
    row("frame_4", "QFrame", "maximumSize", QSize(kMax, 50));
    row("horizontalLayout", "QHBoxLayout", "margins", noMargins);
    row("label_2", "QLabel", "text", QString());
    row("label_2", "QLabel", "minimumSize", QSize(48, 48));
    row("label_2", "QLabel", "maximumSize", QSize(48, kMax));
    row("label_3", "QLabel", "text", QString("LOS 4 PRIMEROS MODOS DE VIBRACIÓN"));
    row("label_3", "QLabel", "minimumSize", QSize(0, 48));
    row("label_3", "QLabel", "alignment", left);
    for (const char* panel : {"MplWidget_mode1", "MplWidget_mode2", "MplWidget_mode3", "MplWidget_mode4"})
        row(panel, "app::MplWidget", "objectName", QString(panel));

    // A.Estático
    row("horizontalLayout_5", "QHBoxLayout", "spacing", 0);
    row("frame_2", "QFrame", "minimumSize", QSize(265, 0));
    row("frame_2", "QFrame", "maximumSize", QSize(265, kMax));
    row("groupBox_5", "QGroupBox", "title", QString("PARÁMETROS DE ZONA"));
    row("verticalLayout_4", "QVBoxLayout", "margins", noMargins);
    row("frame_7", "QFrame", "minimumSize", QSize(0, 70));
    row("frame_7", "QFrame", "maximumSize", QSize(kMax, 60));
    row("label_5", "QLabel", "text", QString("DIRECCIÓN DE ANÁLISIS"));
    row("rbtn_x", "QRadioButton", "text", QString("X"));
    row("rbtn_y", "QRadioButton", "text", QString("Y"));
    const char* zone[][2] = {{"label_25", "Z ="},  {"label_30", "U ="},  {"label_31", "S ="},
                             {"label_32", "Tp ="}, {"label_33", "Tl ="}, {"label_34", "R ="}};
    for (const auto& z : zone)
        row(z[0], "QLabel", "text", QString(z[1]));
    row("btn_analizar", "QPushButton", "text", QString("ANALIZAR"));
    row("btn_analizar", "QPushButton", "minimumSize", QSize(0, 30));
    row("verticalLayout_5", "QVBoxLayout", "spacing", 0);
    row("verticalLayout_5", "QVBoxLayout", "margins", noMargins);
    row("MplWidget_defo", "app::MplWidget", "objectName", QString("MplWidget_defo"));
    // At least as wide as the fixed place of "VER RESULTADOS" and the frame's borders.
    row("frame_11", "QFrame", "minimumSize", QSize(600 + 130 + 2, 40));
    row("frame_11", "QFrame", "maximumSize", QSize(kMax, 30));
    row("btn_resultados", "QPushButton", "text", QString("VER RESULTADOS"));
    row("btn_resultados", "QPushButton", "geometry", QRect(600, 0, 130, 31));
    row("btn_resultados", "QPushButton", "minimumSize", QSize(130, 30));

    // Every line edit starts blank and centred; only line_fc has a placeholder.
    for (const char* edit :
         {"line_Densidad", "line_fc", "line_Base", "Line_Altura", "L", "Line_Viva", "line_Losa", "line_Acabados",
          "line_Tabiqueria", "line_Z", "line_U", "line_S", "line_Tp", "line_Tl", "line_R"}) {
        // A null QString equals an empty one, so QString() stands for a blank text whichever of
        // the two the edit returns.
        row(edit, "QLineEdit", "text", QString());
        row(edit, "QLineEdit", "alignment", centre);
        // line_fc has its own placeholder row above, and a blank one here would contradict it. The
        // 15 edits thus give 15 * 2 + 14 = 44 rows.
        if (QByteArray(edit) != "line_fc")
            row(edit, "QLineEdit", "placeholderText", QString());
    }
}

void MainFormTest::properties()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    // findChild looks only below the window, so the window itself needs a case of its own. The
    // search is for QObject and not QWidget because many rows name layouts.
    QObject* object = name == "MainWindow" ? window.get() : window->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    // className() gives the most derived class with its namespace, so the match is exact: a plain
    // QWidget where an app::MplWidget belongs fails, and so would a subclass. On a mismatch the
    // function returns here, before the property is read.
    QCOMPARE(QString(object->metaObject()->className()), cls);
    QCOMPARE(read(object, property), value);
}

// Spacers are layout items and not QObjects, so findChild and the property rows cannot reach them.
// They are taken from the window's ui structure instead.
void MainFormTest::spacers()
{
    const Ui_MainWindow& ui = window->ui;
    const std::pair<QSpacerItem*, QSize> spacers[] = {{ui.horizontalSpacer, {60, 20}},
                                                      {ui.horizontalSpacer_2, {60, 20}},
                                                      {ui.horizontalSpacer_3, {40, 20}},
                                                      {ui.horizontalSpacer_4, {80, 20}},
                                                      {ui.horizontalSpacer_5, {80, 20}}};
    for (const auto& [spacer, size] : spacers) {
        QCOMPARE(spacer->sizeHint(), size);
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    }
}

void MainFormTest::tabs()
{
    const QTabWidget* tabs = window->ui.tabWidget;
    const char* pages[][2] = {{"MODELO", "Modelo"}, {"MODOS", "Modos"}, {"tab", "A.Estático"}};
    for (int i = 0; i < 3; ++i) {
        // Position, page and caption are checked together, so swapping two tabs fails. Other code
        // can then count on the index: leftFramesKeepTheirWidth opens "A.Estático" as page 2.
        QCOMPARE(tabs->widget(i)->objectName(), QString(pages[i][0]));
        QCOMPARE(tabs->tabText(i), QString::fromUtf8(pages[i][1]));
        QVERIFY(!tabs->tabIcon(i).isNull());
    }
    // The icon offers exactly one size, the one that iconSet_data expects of logoCorvala.png.
    QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{QSize(375, 567)});
    const QTableWidget* grid = window->ui.table_grilla;
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("#Tramos"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Distancia"));
    // Indexing the literal picks one letter, so row 0 is X, row 1 is Y and row 2 is Z.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(grid->verticalHeaderItem(r)->text(), QString("XYZ"[r]));
    QCOMPARE(grid->horizontalHeader()->defaultSectionSize(), 100);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 41);
}

void MainFormTest::iconSet_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // A path that begins with ":/" names a file in Qt's resource system, so the images do not
    // depend on the directory the tests are started from.
    QTest::newRow("Logo") << ":/Iconos/Iconos/Logo.png" << QSize(563, 851);
    QTest::newRow("logoCorvala") << ":/Iconos/Iconos/logoCorvala.png" << QSize(375, 567);
    QTest::newRow("linea2") << ":/Iconos/Iconos/linea2.png" << QSize(256, 256);
    QTest::newRow("modos") << ":/Iconos/Iconos/modos.png" << QSize(256, 256);
    QTest::newRow("Diafragma") << ":/Iconos/Iconos/Diafragma.png" << QSize(256, 256);
}

void MainFormTest::iconSet()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    // An image that cannot be loaded is null and has the size 0 x 0, so this line also catches a
    // missing resource or an unreadable format.
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(has_content(image));
}

void MainFormTest::gridCellsStartWithoutItems()
{
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTableWidget* grid = window->ui.table_grilla;
    // QTableWidget::item returns null for a cell that was never given an item. Code that reads the
    // grid must therefore treat null as an empty cell.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            QVERIFY(!grid->item(r, c));

    // A committed edit, even an empty one, gives the cell its item.
    grid->setCurrentCell(2, 1);
    // edit() acts on the index it is given, here the current one, so the cell has to be made
    // current first.
    grid->edit(grid->currentIndex());
    // An open cell editor is a child of the view's viewport, not of the table itself. A null here
    // means that the cell did not go into editing.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegates commit on Return through a queued call, so the item is not there when
    // keyClick returns. QTRY_VERIFY runs the event loop until it appears.
    QTRY_VERIFY(grid->item(2, 1));
    QCOMPARE(grid->item(2, 1)->text(), QString());
    // Committing one cell must not give items to the others.
    QVERIFY(!grid->item(0, 0));
}

// A list longer than its cell or edit is read whole in its tooltip, opened from a file or
// typed; the column side's edit shows the start of its list, storey 1.
void MainFormTest::listsShowWhole()
{
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString heights = "4.5 2.8 2.8 2.8 2.8 2.8 2.8 2.8";
    const QString sides = "0.6 0.6 0.5 0.5 0.45 0.45 0.4 0.4";
    analysis::TextFieldSource texts;
    // Nz is 8 and both lists hold eight values: one 4.5 and seven times 2.8, and four pairs of
    // sides.
    texts.set(analysis::Field::Nz, "8");
    texts.set(analysis::Field::Dz, heights.toStdString());
    texts.set(analysis::Field::A, sides.toStdString());
    app::set_form_texts(window->ui, texts);
    QTableWidget* grid = window->ui.table_grilla;
    // Dz is written to cell (2, 1) and Nz to cell (2, 0), both in row Z.
    QCOMPARE(tooltip_shown(grid->item(2, 1)->toolTip()), heights);
    QCOMPARE(grid->item(2, 0)->toolTip(), QString());  // one value shows whole
    QCOMPARE(tooltip_shown(window->ui.L->toolTip()), sides);
    QCOMPARE(window->ui.L->cursorPosition(), 0);

    grid->setCurrentCell(2, 1);
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // With the old list selected, the typed "3" replaces it; otherwise the key would only add to
    // the list.
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->item(2, 1)->text(), QString("3"));
    // Going from a list to a single value has to clear the tooltip, or the cell would go on
    // showing the old heights.
    QCOMPARE(grid->item(2, 1)->toolTip(), QString());
    window->ui.L->selectAll();
    // No Return is pressed and no event loop is run before the comparison, so the edit has to
    // bring its tooltip up to date as the keys arrive.
    QTest::keyClicks(window->ui.L, "0.5 0.4");
    QCOMPARE(tooltip_shown(window->ui.L->toolTip()), QString("0.5 0.4"));
}

namespace {

// The label a user reads beside a line edit: the nearest one to its left in its row of a grid
// layout, or the one before it in a box layout.
QLabel* label_beside(QWidget* edit)
{
    QLayout* layout = edit->parentWidget()->layout();
    // indexOf sees only the layout's direct items. For an edit in a nested layout it gives -1;
    // column then stays 0, or the box loop starts at -2, and either way the result is null.
    const int index = layout->indexOf(edit);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // Walks left from the edit: from column 3 it looks at 2, 1 and 0. Empty cells give no
        // item, and spacers and nested layouts have no widget, so all of these are stepped over
        // until a label turns up.
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    return label;
        return nullptr;
    }
    for (int i = index - 1; i >= 0; --i)
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget()))
            return label;
    return nullptr;
}

}  // namespace

// The field table names each field's widget; the form itself says which field a widget is:
// the label beside a line edit starts the caption, a grid cell's headers make it.
void MainFormTest::fieldsSayTheirUnitAndShowTheirWholeText_data()
{
    using analysis::Field;
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");  // wider than the field
    QTest::newRow("f'c") << Field::Fc << "kg/cm²"
                         << "210" << false;
    QTest::newRow("density") << Field::Rho << "kg/m³"
                             << "2400" << false;
    QTest::newRow("a load") << Field::WLosa << "kg/m²"
                            << "50" << false;
    QTest::newRow("a length") << Field::B << "m"
                              << "0.25" << false;
    QTest::newRow("a period") << Field::Tp << "s"
                              << "0.6" << false;
    QTest::newRow("a factor has no unit") << Field::Z << ""
                                          << "0.45" << false;
    QTest::newRow("a grid length") << Field::Dz << "m"
                                   << "3" << false;
    QTest::newRow("a count has no unit") << Field::Nz << ""
                                         << "3" << false;
    QTest::newRow("a long list of sides") << Field::A << "m"
                                          << "0.6 0.6 0.5 0.5 0.45 0.45 0.4 0.4 0.35 0.35" << true;
    // One value can be too long as well: being cut depends on the width of the text, not on how
    // many values it holds.
    QTest::newRow("a long number") << Field::Fc << "kg/cm²"
                                   << "210.000000000000000000001" << true;
}

// The unit sits at the field's right end, kept free of text; a text that does not fit
// shows its start and is whole in the tooltip.
void MainFormTest::fieldsSayTheirUnitAndShowTheirWholeText()
{
    QFETCH(analysis::Field, field);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    // For the grid fields Dz and Nz this is the only comparison made, as the checks further down
    // need a line edit.
    QCOMPARE(app::field_unit(field), unit);
    window->show();
    // Whether a text fits depends on the edit's real width, so the window is laid out and on
    // screen before the text is set.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    app::set_field_text(window->ui, field, text);
    auto* line = qobject_cast<QLineEdit*>(app::field_widget(window->ui, field));
    if (!line)
        return;  // a grid cell: its delegate writes the unit, the view elides
    // The unit is measured in the edit's own font, so the check holds whatever font the platform
    // picks. A field without a unit asks for no room.
    const int room = unit.isEmpty() ? 0 : line->fontMetrics().horizontalAdvance(unit);
    QVERIFY(line->textMargins().right() >= room);
    // A text that fits must leave the tooltip empty, so the rows with cut set to false check that
    // none is offered needlessly.
    QCOMPARE(line->toolTip(), cut ? app::plain_tooltip(text) : QString());
    QCOMPARE(line->cursorPosition(), 0);
    QVERIFY(has_content(line->grab().toImage()));
}

void MainFormTest::fieldWidgetsAreTheOnesCaptioned()
{
    QSet<QWidget*> line_edits;
    for (const analysis::FieldInfo& f : analysis::field_table) {
        const QString caption = QString::fromUtf8(f.caption);
        QWidget* widget = window->findChild<QWidget*>(f.widget);
        QVERIFY2(widget, f.widget);
        // A row of 0 or more marks a cell of a table; a negative one marks a field with a line
        // edit to itself.
        if (f.row >= 0) {
            auto* grid = qobject_cast<QTableWidget*>(widget);
            QVERIFY2(grid, f.widget);
            // Cell (2, 1), for instance, must have the caption "Z · Distancia".
            QCOMPARE(grid->verticalHeaderItem(f.row)->text() + " · " + grid->horizontalHeaderItem(f.column)->text(),
                     caption);
            continue;
        }
        QVERIFY2(qobject_cast<QLineEdit*>(widget), f.widget);
        // Two fields must not share an edit, or writing one would overwrite the other. Grid fields
        // have left the loop by now, as they rightly share one table.
        QVERIFY2(!line_edits.contains(widget), f.widget);
        line_edits.insert(widget);
        const QLabel* label = label_beside(widget);
        QVERIFY2(label, f.widget);
        QString label_text = label->text();
        // Drops the equals sign and the spaces before it, so "Densidad =" leaves "Densidad". The
        // caption has to begin with that and may go on after it.
        label_text.remove(QRegularExpression(" *=$"));
        QVERIFY2(caption.startsWith(label_text), qPrintable(label->text() + " / " + caption));
    }
}

void MainFormTest::directionsAreExclusiveAndUnchecked()
{
    QRadioButton* x = window->ui.rbtn_x;
    QRadioButton* y = window->ui.rbtn_y;
    QVERIFY(!x->isChecked() && !y->isChecked());
    // Qt groups auto-exclusive radio buttons by their parent, so a common parent is what makes a
    // click on one release the other. Moving one of them into a frame of its own would let both be
    // checked.
    QVERIFY(x->autoExclusive() && y->autoExclusive() && x->parent() == y->parent());
    x->click();
    y->click();
    QVERIFY(!x->isChecked() && y->isChecked());
    y->click();  // clicking the checked one keeps it checked
    QVERIFY(!x->isChecked() && y->isChecked());
}

void MainFormTest::focusFollowsCreationOrder_data()
{
    QTest::addColumn<bool>("drawings");
    QTest::newRow("at start") << false;
    // The second run gives each panel a drawing first: a panel that shows one must not add a Tab
    // stop to the chain.
    QTest::newRow("drawings shown") << true;
}

void MainFormTest::focusFollowsCreationOrder()
{
    QFETCH(bool, drawings);
    if (drawings) {
        for (app::MplWidget* panel : window->findChildren<app::MplWidget*>()) {
            auto figure = std::make_shared<plot::Figure>();
            panel->plotear(figure, &figure->add_axes3d());
        }
    }
    const QStringList expected = {
        "table_grilla",  "line_Densidad",   "line_fc",       "Line_Altura", "line_Base",    "L",
        "line_Acabados", "line_Tabiqueria", "line_Losa",     "Line_Viva",   "btn_graficar", "rbtn_x",
        "rbtn_y",        "line_Z",          "line_U",        "line_S",      "line_Tp",      "line_Tl",
        "line_R",        "btn_analizar",    "btn_resultados"};
    QStringList chain;
    // From the grid to the end of the chain, where it wraps round to the window itself.
    for (QWidget* w = window->ui.table_grilla; w != window.get(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
    // Compared as one string, so that a failure prints the whole order and not just the first
    // entry that differs.
    QCOMPARE(chain.join(' '), expected.join(' '));
}

void MainFormTest::rendersUnderOffscreen()
{
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // grab() paints the window and its visible children into a pixmap, so their painting code runs
    // even on a platform without a screen.
    QVERIFY(has_content(window->grab().toImage()));
}

void MainFormTest::leftFramesKeepTheirWidth()
{
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(1400, 784);
    QTRY_COMPARE(window->ui.frame->width(), 265);
    // The drawing has to take up the added width: in a window of 1400 it must be wider than 1400 -
    // 265 - 100 = 1035, which leaves 100 for everything else beside the frame.
    QVERIFY(window->ui.MplWidget_model->width() > 1400 - 265 - 100);
    window->ui.tabWidget->setCurrentIndex(2);
    // A tab page gets its size when it is shown, so the frame is measured after the switch and
    // given time to settle.
    QTRY_COMPARE(window->ui.frame_2->width(), 265);
    // However wide the window is, the button stays between x = 600 and x = 730 of its frame.
    QCOMPARE(window->ui.btn_resultados->geometry(), QRect(600, 0, 130, 31));
}

// No application object is made here, so the caller must have a QApplication alive before the
// call, as the tests build widgets.
int run_main_form_tests(int argc, char** argv)
{
    MainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_form_test.moc"
