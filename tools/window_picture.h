#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace ravelin {

// Saves what the window shows now as a picture and prints the file's name.
inline bool save_window_picture(QWidget& window, const QString& file)
{
    QCoreApplication::processEvents();
    const bool saved = window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
    return saved;
}

} // namespace ravelin
