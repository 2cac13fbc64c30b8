#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace ravelin {

// A PDF floor plan whose pages each hold a dark frame.
inline void write_plan_pdf(const QString& path, QPageSize::PageSizeId size, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.setPen(QPen(Qt::black, 20));
        painter.drawRect(painter.viewport().adjusted(100, 100, -100, -100));
    }
}

} // namespace ravelin
