#include "plot/figure.h"

#include "plot/tight_layout.h"

#include <QGuiApplication>
#include <QPainter>

#include <utility>

namespace plot {

Figure::Figure(QString family) : family_(family.isEmpty() ? QGuiApplication::font().family() : std::move(family)) {}

Axes3D& Figure::add_axes3d()
{
    axes_.push_back(std::make_unique<Axes3D>(family_));
    Axes3D& axes = *axes_.back();
    axes.set_rect(axes_rect(axes, QRectF(QPointF(0, 0), size_)));
    return axes;
}

std::vector<Axes3D*> Figure::axes() const
{
    std::vector<Axes3D*> out;
    for (const auto& a : axes_)
        out.push_back(a.get());
    return out;
}

void Figure::tight_layout()
{
    tight_ = true;
    for (const auto& a : axes_)
        a->set_rect(axes_rect(*a, QRectF(QPointF(0, 0), size_)));
}

QRectF Figure::axes_rect(const Axes3D& axes, const QRectF& target) const
{
    return tight_ ? fit_axes(axes, target) : default_axes_rect(axes, target);
}

void Figure::render(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setClipRect(target);
    for (const auto& a : axes_)
        a->draw(painter, axes_rect(*a, target));
    if (!message_.isEmpty()) {
        painter.setPen(QColor(80, 80, 80));
        const QRectF box = target.adjusted(16, 16, -16, -16);
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, message_);
    }
    painter.restore();
}

}  // namespace plot
