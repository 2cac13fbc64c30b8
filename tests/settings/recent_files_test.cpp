/*
 * Checks the list of recent files: newest name in front, no doubles, a fixed maximum, and the same
 * order after saving and loading.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace ravelin;

TEST(RecentFiles, AddPutsTheNameOnTopAndDropsItsEarlierEntryWithoutRegardToCase)
{
    RecentFiles recent;
    recent.add(QStringLiteral("/p/a.rvl"));
    recent.add(QStringLiteral("/p/b.rvl"));
    // An empty name is ignored: the list below has no entry for it.
    recent.add(QString());
    recent.add(QStringLiteral("/P/A.rvl"));
    EXPECT_EQ(recent.files(), QStringList({QStringLiteral("/P/A.rvl"), QStringLiteral("/p/b.rvl")}));
}

TEST(RecentFiles, TheListKeepsTwentyFiveNamesAndLosesTheOldest)
{
    RecentFiles recent;
    // Thirty names for 25 places: 1 to 5 drop out, so the last one left is 6.
    for (int i = 1; i <= 30; ++i)
        recent.add(QStringLiteral("/p/%1.rvl").arg(i));
    ASSERT_EQ(recent.files().size(), RecentFiles::kMaxEntries);
    EXPECT_EQ(recent.files().front(), QStringLiteral("/p/30.rvl"));
    EXPECT_EQ(recent.files().back(), QStringLiteral("/p/6.rvl"));
}

TEST(RecentFiles, SavedNamesLoadBackInOrderAndAMissingFileGivesAnEmptyList)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(kRecentFilesName));
    RecentFiles recent;
    recent.add(QStringLiteral("/p/with blank.rvl"));
    recent.add(QStringLiteral("/p/b.rvl"));
    ASSERT_TRUE(recent.save(path).ok);

    RecentFiles loaded;
    loaded.load(path);
    EXPECT_EQ(loaded.files(), recent.files());

    // Loading replaces the list. The two names loaded above must go, even though there is no file
    // to read.
    loaded.load(folder.filePath(QStringLiteral("missing.txt")));
    EXPECT_TRUE(loaded.files().isEmpty());
}
