// plot_tests [CLASS] [QtTest options]: every plot test class in turn on the
// offscreen platform, or CLASS alone (ctest runs each class as a test of its own).
#include "test_suites.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans"));
    const bool one = argc > 1 && argv[1][0] != '-';
    const QByteArray wanted = one ? QByteArray(argv[1]) : QByteArray();
    if (one) {
        argv[1] = argv[0];  // QtTest reads its options after the program name
        --argc;
        ++argv;
    }
    int failures = 0;
    int run = 0;
    for (const auto& make : plot_test_suites()) {
        std::unique_ptr<QObject> suite = make();
        if (one && wanted != suite->metaObject()->className())
            continue;
        ++run;
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    if (run == 0) {
        std::fprintf(stderr, "plot_tests: no test class %s\n", wanted.constData());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
