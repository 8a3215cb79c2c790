// Runs every plot test class in one program on the offscreen platform.
#include "test_suites.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans"));
    int failures = 0;
    for (const auto& make : plot_test_suites()) {
        std::unique_ptr<QObject> suite = make();
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
