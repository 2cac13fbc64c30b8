#include "settings/about_box.h"
#include "settings/program_settings.h"

#include "report/report_options.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ravelin;

namespace {

const QString kVideos = QStringLiteral("https://example.org/ravelin/video");

TEST(AboutBox, ShowsTheProgramAndItsVersion)
{
    AboutBox about(QStringLiteral("X3.6"), QString(), [](const QString&) { return true; });
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(771, 490));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              "Rekenmodel Opvang- en doorstroomcapaciteit vluchtroutes");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label5"))->text(), "versie : X3.6");
}

TEST(AboutBox, TheVideoButtonIsHiddenWithoutAnAddressAndOpensItsPageWithOne)
{
    QStringList opened;
    // Records the address and reports success, so the test can see what was opened and how often.
    const auto browser = [&](const QString& address) {
        opened << address;
        return true;
    };
    AboutBox without(QStringLiteral("X3.6"), QString(), browser);
    // A child of a window that was not shown is never visible, so without this the next check
    // would pass for the wrong reason.
    without.show();
    EXPECT_FALSE(without.findChild<QPushButton*>(QStringLiteral("Button1"))->isVisible());

    AboutBox with(QStringLiteral("X3.6"), kVideos, browser);
    with.show();
    auto* button = with.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "Youtube instructievideo's (klik hier)");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{kVideos});
    // Unlike the rest of the box, the video button leaves it open when clicked.
    EXPECT_TRUE(with.isVisible());
}

TEST(AboutBox, AClickOnTheBoxALabelOrAPictureAndAnyKeyCloseIt)
{
    // exec() blocks in its own event loop, so the action is queued first and runs once that loop
    // has started. The captured references stay valid because exec() returns before they go out of
    // scope. An action that does not close the box leaves the test waiting.
    const auto close_by = [](const std::function<void(AboutBox&)>& act) {
        AboutBox about(QStringLiteral("X3.6"), kVideos, [](const QString&) { return true; });
        QTimer::singleShot(0, &about, [&] { act(about); });
        return about.exec() == QDialog::Accepted;
    };
    EXPECT_TRUE(close_by([](AboutBox& a) { QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(5, 5)); }));
    EXPECT_TRUE(close_by([](AboutBox& a) { QTest::mouseClick(a.findChild<QLabel*>(QStringLiteral("Label5")), Qt::LeftButton); }));
    EXPECT_TRUE(close_by([](AboutBox& a) { QTest::mouseClick(a.findChild<QLabel*>(QStringLiteral("Image2")), Qt::LeftButton); }));
    EXPECT_TRUE(close_by([](AboutBox& a) { QTest::keyClick(&a, Qt::Key_X); }));
    EXPECT_TRUE(close_by([](AboutBox& a) {
        // Space normally presses the button that has the focus; here it must close the box like
        // other keys.
        a.findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
        QTest::keyClick(a.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::Key_Space);
    }));
}

TEST(ProgramSettings, AreReadFromTheIniFileWithTheDefaultsForWhatIsMissing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ravelin.ini"));
    // The file does not exist yet, so both values are defaults.
    EXPECT_TRUE(read_program_settings(path).instructievideo.isEmpty());
    EXPECT_EQ(read_program_settings(path).eigenaarwachtwoord, kStandaardEigenaarWachtwoord);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The address stands before the first section, the other value under [rapport].
    file.write("instructievideo = https://example.org/ravelin/video\n[rapport]\neigenaarwachtwoord=geheim\n");
    // QFile buffers what is written, so the file must be closed before it is read.
    file.close();
    EXPECT_EQ(read_program_settings(path).instructievideo, kVideos);
    EXPECT_EQ(read_program_settings(path).eigenaarwachtwoord, "geheim");
}

} // namespace
