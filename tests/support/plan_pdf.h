#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <QString>

namespace ravelin {

// A PDF floor plan whose pages each hold a dark outer wall around a row of
// rooms off a corridor.
inline void write_plan_pdf(const QString& path, QPageSize::PageSizeId size, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        const QRect outer = painter.viewport().adjusted(100, 100, -100, -100);
        painter.setPen(QPen(Qt::black, 20));
        painter.drawRect(outer);
        painter.setPen(QPen(Qt::black, 8));
        const int corridor = outer.top() + outer.height() * 2 / 3;
        painter.drawLine(outer.left(), corridor, outer.right(), corridor);
        for (int wall = 1; wall < 6; ++wall)
            painter.drawLine(outer.left() + outer.width() * wall / 6, outer.top(),
                             outer.left() + outer.width() * wall / 6, corridor);
    }
}

} // namespace ravelin
