#include "app_tests.h"
#include "splash_screen.h"

#include <QProgressBar>
#include <QTimer>
#include <QtTest>

namespace {

// Records, when the splash hides, whether a main window was already visible.
class HideWatcher : public QObject {
public:
    bool hidden = false;
    bool mainVisibleAtHide = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !hidden) {
            hidden = true;
            const auto* main = static_cast<app::SplashScreen*>(watched)->mainWindow();
            mainVisibleAtHide = main && main->isVisible();
        }
        return false;
    }
};

}  // namespace

// One splash per process: the counter it runs on is process-wide, so this test drives the
// only sequence there is, tick by tick, with the splash's timer stopped: however slowly the
// machine runs, no tick but the test's own moves the counter.
class SplashScreenTest : public QObject {
    Q_OBJECT

private slots:
    void sequenceOpensMainWindowOnTick68();
};

void SplashScreenTest::sequenceOpensMainWindowOnTick68()
{
    QCOMPARE(app::SplashScreen::counter(), 0.0);
    app::SplashScreen splash;
    auto* bar = splash.findChild<QProgressBar*>("progressBar");
    auto* timer = splash.findChild<QTimer*>();
    QVERIFY(bar && timer);

    // Built, shown and ticking.
    QVERIFY(splash.isVisible());
    QCOMPARE(splash.size(), QSize(774, 354));
    QCOMPARE(splash.windowFlags() & ~Qt::WindowType_Mask, Qt::WindowFlags(Qt::FramelessWindowHint));
    QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(timer->isActive() && !timer->isSingleShot());
    QCOMPARE(timer->interval(), 35);
    QCOMPARE(bar->value(), 58);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    // No event has been processed since the constructor, so the timer has not fired yet.
    QCOMPARE(app::SplashScreen::counter(), 0.0);
    // Waiting for the window runs the event loop: the timer stays stopped from here on, so
    // that no tick of its own comes in between on a busy machine.
    timer->stop();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(has_content(splash.grab().toImage()));
    QCOMPARE(bar->value(), 58);

    HideWatcher watcher;
    splash.installEventFilter(&watcher);
    QList<int> shown;
    for (int tick = 1; tick <= 67; ++tick) {
        splash.progress();
        shown << bar->value();
        QVERIFY2(!splash.mainWindow(), qPrintable(QString("tick %1").arg(tick)));
    }
    QCOMPARE(shown.last(), 99);
    QVERIFY(splash.isVisible());
    QCOMPARE(app::SplashScreen::counter(), 67 * 1.5);

    // The last tick stops the timer itself: start it again (nothing runs it before the tick).
    timer->start();
    splash.progress();
    shown << bar->value();
    QCOMPARE(shown.size(), 68);
    QCOMPARE(shown.first(), 0);
    QCOMPARE(shown.last(), 100);
    for (int k = 1; k <= 68; ++k) {
        QCOMPARE(shown[k - 1], int(1.5 * (k - 1)));
        QVERIFY(shown[k - 1] % 3 != 2);  // 2, 5, 8, ... never show
    }

    QVERIFY(splash.mainWindow());
    QVERIFY(splash.mainWindow()->isVisible());
    QVERIFY(watcher.hidden && watcher.mainVisibleAtHide);
    QVERIFY(!splash.isVisible());
    QVERIFY(!timer->isActive());
    QCOMPARE(app::SplashScreen::counter(), 102.0);

    QVERIFY(QTest::qWaitForWindowExposed(splash.mainWindow()));
    QCOMPARE(app::SplashScreen::counter(), 102.0);
    QCOMPARE(bar->value(), 100);
    QVERIFY(has_content(splash.mainWindow()->grab().toImage()));
}

int run_splash_screen_tests(int argc, char** argv)
{
    SplashScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "splash_screen_test.moc"
