/*
 * Checks the menu that offers the recent files. The test changes the RecentFiles list, calls
 * rebuild() and compares the captions with the list, newest first. Triggering an entry passes its
 * file to the function given at construction.
 */
#include "settings/recent_files_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>

using namespace ravelin;

namespace {

QStringList shown(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* entry : menu.actions()) {
        // "&&" shows one "&"; a single "&" would mark a shortcut letter.
        EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty()) << entry->text().toStdString();
        captions << QString(entry->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    return captions;
}

TEST(RecentFilesMenu, ListsTheFilesNewestFirstWithAnAmpersandShownAsItself)
{
    QMenu menu;
    RecentFiles files;
    QStringList chosen;
    RecentFilesMenu recent(menu, files, [&](const QString& file) { chosen << file; });
    EXPECT_TRUE(menu.actions().isEmpty());
    // An empty list disables the menu; the first files enable it again below.
    EXPECT_FALSE(menu.isEnabled());

    files.add(QStringLiteral("/projecten/kantoor.rvl"));
    files.add(QStringLiteral("/projecten/Brand & Veiligheid/school.rvl"));
    recent.rebuild();
    EXPECT_EQ(shown(menu), (QStringList{QStringLiteral("/projecten/Brand & Veiligheid/school.rvl"),
                                        QStringLiteral("/projecten/kantoor.rvl")}));
    EXPECT_TRUE(menu.isEnabled());

    // Entry 1 is the file that was added first.
    menu.actions().at(1)->trigger();
    EXPECT_EQ(chosen, QStringList{QStringLiteral("/projecten/kantoor.rvl")});

    // Differs from an existing entry in case alone, so it replaces that entry and moves to the
    // top: the menu still has two entries, with the new spelling.
    files.add(QStringLiteral("/PROJECTEN/KANTOOR.rvl"));
    recent.rebuild();
    EXPECT_EQ(shown(menu), (QStringList{QStringLiteral("/PROJECTEN/KANTOOR.rvl"),
                                        QStringLiteral("/projecten/Brand & Veiligheid/school.rvl")}));
}

} // namespace
