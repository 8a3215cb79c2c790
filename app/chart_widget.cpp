#include "chart_widget.h"

#include <QPainter>

#include <utility>

namespace app {

ChartWidget::ChartWidget(plot::LineChart chart, QWidget* parent) : QWidget(parent), chart_(std::move(chart))
{
    setMinimumSize(420, 260);
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    plot::draw_line_chart(painter, QRectF(rect()), chart_);
}

}  // namespace app
