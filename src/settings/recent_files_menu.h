#pragma once

#include "settings/recent_files.h"

#include <QObject>

#include <functional>

class QMenu;

namespace ravelin {

// The submenu "Open recent": one entry per recent file, newest first, each
// showing the full path ("&" shown as the character, not as a shortcut
// mark). Choosing an entry hands its name to `chosen`. An empty list leaves
// the submenu empty and disabled.
class RecentFilesMenu : public QObject {
public:
    RecentFilesMenu(QMenu& menu, const RecentFiles& files, std::function<void(const QString&)> chosen);

    // Makes the entries again from the list; after every change of the list.
    void rebuild();

private:
    QMenu& menu_;
    const RecentFiles& files_;
    std::function<void(const QString&)> chosen_;
};

} // namespace ravelin
