#include "side_tab_bar.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace app {

namespace {

bool along_side(const QTabWidget& tabs)
{
    return tabs.tabPosition() == QTabWidget::West || tabs.tabPosition() == QTabWidget::East;
}

// Re-centres the bar whenever the tab widget lays it out again: after a resize of either, a
// move of the bar (the tab widget puts it back at the start of the side) or a change of
// style or tabs.
class BarCentring : public QObject {
public:
    explicit BarCentring(QTabWidget& tabs) : QObject(&tabs), tabs_(tabs)
    {
        tabs.installEventFilter(this);
        tabs.tabBar()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::StyleChange: centre(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void centre()
    {
        if (!along_side(tabs_))
            return;
        QTabBar* bar = tabs_.tabBar();
        const int y = qMax(0, (tabs_.height() - bar->height()) / 2);
        if (bar->y() != y)
            bar->move(bar->x(), y);  // sends a Move event, which finds the bar in place
    }

    QTabWidget& tabs_;
};

}  // namespace

void lay_out_side_tab_bar(QTabWidget& tabs)
{
    // The bar's own rule outranks the tab widget's for the same tabs; along the bar the
    // tabs are longer than 8ex anyway, so the minimum only ever acts across it.
    tabs.tabBar()->setStyleSheet("QTabBar::tab:left, QTabBar::tab:right { min-width: 0; min-height: 8ex; }");
    new BarCentring(tabs);
}

}  // namespace app
