// The options dialog, shown offscreen: its controls, what OK takes over and
// what Cancel leaves, and its place on the screen.

#include "plugins/dxf/kestrel_options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// Checks the options dialog at two levels. Some tests build the dialog directly, read or fill its
// controls and ask chosen() for the result; the others run it modally through run_options_dialog
// and look at the shared options_state() and the saved file. Qt needs its application object
// before the first widget, so the base fixture calls this function, which makes one on the first
// call and returns it ever after. The arguments are static because QApplication keeps referring to
// them.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "kestrel_dialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Finds a child by object name and widget type together, and gives null when either does not
// match. The names are numbers written as text, so changing one in the dialog breaks these
// lookups.
template <class W>
W* control(const QWidget& dialog, const char* id)
{
    return dialog.findChild<W*>(QString::fromLatin1(id));
}

class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override { application(); }
};

TEST_F(OptionsDialog, ShowsTheOptionsInItsControls)
{
    KestrelOptions options;
    // Both values differ from the defaults of 10 and true, so the controls cannot pass by showing
    // defaults.
    options.exp_dxfprec = 6;
    options.imp_hatchblock = false;
    KestrelOptionsDialog dialog(options);
    EXPECT_EQ(dialog.windowTitle(), "DXF plugin Options");
    auto* format = control<QComboBox>(dialog, "1001");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->count(), 1);
    EXPECT_EQ(format->currentText(), "AutoCAD R12");
    EXPECT_EQ(control<QLineEdit>(dialog, "1002")->text(), "6");
    EXPECT_EQ(control<QCheckBox>(dialog, "1003")->text(), "Dimensions as blocks");
    EXPECT_TRUE(control<QCheckBox>(dialog, "1003")->isChecked());
    EXPECT_EQ(control<QCheckBox>(dialog, "1004")->text(), "Hatches as blocks");
    EXPECT_FALSE(control<QCheckBox>(dialog, "1004")->isChecked());
    EXPECT_EQ(control<QPushButton>(dialog, "1")->text(), "OK");
    EXPECT_TRUE(control<QPushButton>(dialog, "1")->isDefault());
    EXPECT_EQ(control<QPushButton>(dialog, "2")->text(), "Cancel");
}

TEST_F(OptionsDialog, HasTheLabelsAndGroupsOfTheOptions)
{
    KestrelOptionsDialog dialog{KestrelOptions{}};
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        texts << group->title();
    // Sorting makes the test independent of the order in which the widgets were created. Labels
    // and group titles share one list, so an extra one of either fails the comparison.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"(0-16)", "DXF decimal precision :", "Export", "File format :", "Import"}));
}

struct PrecisionCase {
    const char* name;
    const char* typed;
    int precision; // from 10
};

// OptionsDialog already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PrecisionField : public OptionsDialog, public ::testing::WithParamInterface<PrecisionCase> {};

TEST_P(PrecisionField, IsTakenOverOnlyInRange)
{
    KestrelOptionsDialog dialog{KestrelOptions{}};
    // setText does not ask a validator, so out-of-range text reaches chosen() as it stands.
    control<QLineEdit>(dialog, "1002")->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(dialog.chosen().exp_dxfprec, GetParam().precision);
}

// Text without digits counts as 0, which is in range and therefore taken, while 25 and -1 are out
// of range and leave the 10. Of "000007" only "00000" is read, which gives 0 and not 7.
const PrecisionCase kPrecisions[] = {
    {"InRange", "4", 4},       {"Letters", "abc", 0},   {"AboveSixteen", "25", 10},
    {"Negative", "-1", 10},    {"Sixteen", "16", 16},   {"OnlyFiveCharactersRead", "000007", 0},
    {"LeadingBlank", " 3", 3},
};

INSTANTIATE_TEST_SUITE_P(Typed, PrecisionField, ::testing::ValuesIn(kPrecisions),
                         [](const auto& info) { return std::string(info.param.name); });

class RunOptionsDialog : public OptionsDialog {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it has to call it for the application to
        // exist.
        OptionsDialog::SetUp();
        folder = fs::temp_directory_path() / ("kestrel_dialog_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The options state is shared by the whole process. Setting it anew keeps one test's
        // values out of the next and points saving at the test's own folder.
        options_state() = OptionsState{KestrelOptions{}, options_file_in(folder.string())};
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the dialog; `act` works on it once it is shown.
    int run(std::function<void(QWidget&)> act)
    {
        // run_options_dialog does not return until the dialog closes, so the action has to be
        // queued beforehand; the timer fires once the dialog's event loop runs. The action must
        // close the dialog, or the call never returns.
        QTimer::singleShot(0, [act] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                act(*dialog);
        });
        return run_options_dialog(nullptr);
    }

    fs::path folder;
};

TEST_F(RunOptionsDialog, OkTakesTheValuesAndSavesTheOptionsFile)
{
    const int result = run([](QWidget& dialog) {
        control<QLineEdit>(dialog, "1002")->setText("4");
        control<QCheckBox>(dialog, "1003")->setChecked(false);
        control<QPushButton>(dialog, "1")->click();
    });
    EXPECT_EQ(result, 1);
    // OK has to reach both places: the values in memory and the file, which also lists the options
    // left unchanged.
    EXPECT_EQ(options_state().values.exp_dxfprec, 4);
    EXPECT_FALSE(options_state().values.imp_dimblock);
    std::ifstream in(folder / "dxf.cfg");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "EXP_FILEVER=1\nEXP_DXFPREC=4\nIMP_DIMBLOCK=0\nIMP_HATCHBLOCK=1\n");
}

TEST_F(RunOptionsDialog, CancelKeepsTheOptionsAndSavesNothing)
{
    const int result = run([](QWidget& dialog) {
        control<QLineEdit>(dialog, "1002")->setText("4");
        control<QPushButton>(dialog, "2")->click();
    });
    EXPECT_EQ(result, 0);
    // The 4 typed before Cancel must be dropped, which leaves the default 10.
    EXPECT_EQ(options_state().values.exp_dxfprec, 10);
    EXPECT_FALSE(fs::exists(folder / "dxf.cfg"));
}

TEST_F(RunOptionsDialog, IsCentredOnTheScreen)
{
    // Position, size and screen are copied out while the dialog is open, for use after run() has
    // returned.
    QPoint at;
    QSize size;
    QRect screen;
    run([&](QWidget& dialog) {
        at = dialog.pos();
        size = dialog.size();
        screen = dialog.screen()->geometry();
        dialog.close();
    });
    // The halves are whole-number divisions: a dialog 301 wide on a screen of 800 that starts at 0
    // belongs at 499 / 2 = 249.
    EXPECT_EQ(at.x(), screen.x() + (screen.width() - size.width()) / 2);
    EXPECT_EQ(at.y(), screen.y() + (screen.height() - size.height()) / 2);
}

} // namespace
} // namespace kestrel
