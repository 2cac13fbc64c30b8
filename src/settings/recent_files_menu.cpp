/*
 * Fills a menu from the list of recent files and passes the chosen name to a callback. The menu
 * does not follow the list by itself, and both are held by reference, so they must outlive this
 * object.
 */
#include "recent_files_menu.h"

#include <QAction>
#include <QMenu>

namespace ravelin {

namespace {

// A menu caption shows "&" only when it is doubled.
QString caption_of(const QString& file)
{
    QString caption = file;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QMenu& menu, const RecentFiles& files, std::function<void(const QString&)> chosen)
    : menu_(menu), files_(files), chosen_(std::move(chosen))
{
    rebuild();
}

void RecentFilesMenu::rebuild()
{
    menu_.clear();
    for (const QString& file : files_.files()) {
        QAction* entry = menu_.addAction(caption_of(file));
        entry->setStatusTip(QStringLiteral("Opens ") + file);
        // The name is captured by value, since the list may change while the entry exists, and the
        // caption cannot serve because its "&" is doubled.
        connect(entry, &QAction::triggered, this, [this, file] { chosen_(file); });
    }
    menu_.setEnabled(!files_.files().isEmpty());
}

} // namespace ravelin
