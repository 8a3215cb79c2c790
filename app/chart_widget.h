#pragma once
// A widget that shows one 2D chart of the plot layer, following its size.

#include "plot/line_chart.h"

#include <QWidget>

namespace app {

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(plot::LineChart chart, QWidget* parent = nullptr);
    const plot::LineChart& chart() const { return chart_; }
    QSize sizeHint() const override { return {640, 340}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    plot::LineChart chart_;
};

}  // namespace app
