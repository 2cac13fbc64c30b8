#include "settings/view_settings_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>
#include <vector>

// Readable failures: texts as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ravelin {

// Readable failures: the settings field by field.
void PrintTo(const DisplaySettings& s, std::ostream* out)
{
    *out << "{names " << s.areaNames << s.connectionNames << s.stairNames << s.routeNames << ", numbers "
         << s.personsPresent << s.passages << s.passagesPerStep << ", lock " << s.floorPlansLocked
         << ", background " << s.textBackground << ", keep " << s.keepConnections << ", widths "
         << s.areaLineWidth << "/" << s.connectionLineWidth << ", fonts " << s.areaFontSize << "/"
         << s.connectionFontSize << "}";
}

} // namespace ravelin

using namespace ravelin;

namespace {

// The check boxes in the order of the settings file, with the setting each one drives.
struct BoxCase {
    const char* name;
    const char* caption;
    bool DisplaySettings::*setting;
};
const BoxCase kBoxes[] = {
    {"cb_verbindingaantal", "Passant", &DisplaySettings::passages},
    {"cb_gebiedaantal", "Aanwezig", &DisplaySettings::personsPresent},
    {"cb_verbindingnamen", "Verbindingen", &DisplaySettings::connectionNames},
    {"cb_gebiednamen", "Gebied", &DisplaySettings::areaNames},
    {"cb_trapnamen", "Trappenhuis", &DisplaySettings::stairNames},
    {"cbVRnamen", "Vluchtroute", &DisplaySettings::routeNames},
    {"cb_stappass", "Passant/tijdstap", &DisplaySettings::passagesPerStep},
    {"cbLockPlattegronden", "Lock plattegronden (niet selecteerbaar)", &DisplaySettings::floorPlansLocked},
    {"cbTekstAchtergrond", "Tekst achtergrond toevoegen (ondoorzichtig)", &DisplaySettings::textBackground},
    {"cbVerbindingHandhaven", "Verbinding handhaven bij verschuiven gebied", &DisplaySettings::keepConnections},
};
const char* const kFields[] = {"edLijnDikteG", "edLijnDikteV", "edfontsizeG", "edFontsizeV"};

QString text_of(const char* text)
{
    return QString::fromUtf8(text);
}

class ViewSettingsTest : public ::testing::Test {
protected:
    ViewSettingsTest()
    {
        form.setApplyHandler([this](const DisplaySettings& settings) { applied.push_back(settings); });
        form.setFocusHandler([this] { ++focusCalls; });
    }

    QCheckBox* box(const char* name) const { return form.findChild<QCheckBox*>(text_of(name)); }
    QLineEdit* edit(const char* name) const { return form.findChild<QLineEdit*>(text_of(name)); }

    QString path(const char* name) const { return QDir(folder.path()).filePath(text_of(name)); }
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList fileLines(const char* name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    void showForm()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QTemporaryDir folder;
    ViewSettingsForm form;
    std::vector<DisplaySettings> applied;
    int focusCalls = 0;
};

TEST_F(ViewSettingsTest, AFreshFormGivesTheDefaultDisplaySettings)
{
    EXPECT_EQ(form.settings(), DisplaySettings());
    EXPECT_TRUE(applied.empty());
}

TEST_F(ViewSettingsTest, TheFormIsAToolWindowWithItsCaptionAndControls)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Beeld instellingen"));
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(box(c.name), nullptr);
        EXPECT_EQ(box(c.name)->text(), text_of(c.caption));
        EXPECT_EQ(box(c.name)->isHidden(), c.setting == &DisplaySettings::passagesPerStep);
    }
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        ASSERT_NE(edit(name), nullptr);
        EXPECT_EQ(edit(name)->maxLength(), 2);
    }
    EXPECT_EQ(edit("edLijnDikteG")->text(), QStringLiteral("10"));
    EXPECT_EQ(edit("edLijnDikteV")->text(), QStringLiteral("10"));
    EXPECT_EQ(edit("edfontsizeG")->text(), QStringLiteral("12"));
    EXPECT_EQ(edit("edFontsizeV")->text(), QStringLiteral("12"));
}

TEST_F(ViewSettingsTest, TheFormShowsItsSectionsAndTheShortcuts)
{
    QStringList shown;
    for (const QLabel* label : form.findChildren<QLabel*>())
        shown << label->text();
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        shown << group->title();
    for (const char* text : {"Zichtbaarheid namen:", "Zichtbaarheid personen/aantallen", "Lijndikte",
                             "Tekstgrootte", "F2   Ortho snap (aan/uit)", "F3   Snap to objects (aan/uit)",
                             "F5   Instellingen formulier (aan/uit)", "F7   Grid zichtbaar (aan/uit)",
                             "F9   Snap to grid (aan/uit)", "B  Brand in geselecteerde gebied  (aan/uit)",
                             "R  Reken geselecteerde brand door", "T  Reken alle brandscenario's door",
                             "Bekijken resultaten (tijdstappen) :", "Home:           Eerste tijdstap       (=S)",
                             "End :             Laatste tijdstap", "Spatie:          Volgende tijdstap  (=D)",
                             "Ctrl+Spatie:  Vorige tijdstap       (=A)",
                             "I    Inverteer Plattegronden  (grijstinten)", "Ctrl+F9   Zoeken objecten (op naam)"})
        EXPECT_TRUE(shown.contains(text_of(text))) << text;
    EXPECT_EQ(shown.count(QStringLiteral("Gebied")), 2);
    EXPECT_EQ(shown.count(QStringLiteral("Verbinding")), 2);
    const QLabel* floorPlans = form.findChild<QLabel*>(QStringLiteral("lbl_plattegrond"));
    ASSERT_NE(floorPlans, nullptr);
    EXPECT_EQ(floorPlans->text(), QStringLiteral("P   Plattegronden zichtbaar (aan/uit)"));
}

TEST_F(ViewSettingsTest, TheFileHoldsItsHeaderAndTheControlsInTheFileOrder)
{
    for (const char* name : {"cb_verbindingaantal", "cb_verbindingnamen", "cb_trapnamen", "cbTekstAchtergrond"})
        box(name)->setChecked(false);
    box("cb_stappass")->setChecked(true);
    edit("edFontsizeV")->setText(QStringLiteral("9"));
    edit("edfontsizeG")->setText(QStringLiteral("14"));
    edit("edLijnDikteV")->setText(QStringLiteral("7"));
    edit("edLijnDikteG")->setText(QStringLiteral("25"));

    ASSERT_TRUE(form.writeSettingsFile(path(kSettingsFileName)));

    EXPECT_EQ(fileLines(kSettingsFileName),
              QStringList({"bestandsversie : 2022", "false", "true", "false", "true", "false", "true", "true", "9",
                           "14", "true", "false", "true", "7", "25", ""}));
}

TEST_F(ViewSettingsTest, WritingAndReadingTheFileRestoresEveryControl)
{
    for (const BoxCase& c : kBoxes)
        box(c.name)->setChecked(!box(c.name)->isChecked());
    edit("edLijnDikteG")->setText(QStringLiteral("25"));
    edit("edLijnDikteV")->setText(QStringLiteral("0"));
    edit("edfontsizeG")->setText(QStringLiteral("8"));
    edit("edFontsizeV")->setText(QStringLiteral("30"));
    ASSERT_TRUE(form.writeSettingsFile(path(kSettingsFileName)));

    ViewSettingsForm restored;
    EXPECT_TRUE(restored.readSettingsFile(path(kSettingsFileName)));

    for (const BoxCase& c : kBoxes)
        EXPECT_EQ(restored.findChild<QCheckBox*>(text_of(c.name))->isChecked(), box(c.name)->isChecked()) << c.name;
    for (const char* name : kFields)
        EXPECT_EQ(restored.findChild<QLineEdit*>(text_of(name))->text(), edit(name)->text()) << name;
    EXPECT_EQ(restored.settings(), form.settings());
    EXPECT_NE(restored.settings(), DisplaySettings());
}

TEST_F(ViewSettingsTest, AFileOfFiveLinesSetsTheFirstFourControlsAndLeavesTheRest)
{
    writeFile("short.ini", "bestandsversie : 2022\nfalse\nfalse\nfalse\nfalse\n");

    EXPECT_TRUE(form.readSettingsFile(path("short.ini")));

    DisplaySettings expected;
    expected.passages = false;
    expected.personsPresent = false;
    expected.connectionNames = false;
    expected.areaNames = false;
    EXPECT_EQ(form.settings(), expected);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.front(), expected);
}

TEST_F(ViewSettingsTest, ACheckBoxIsCheckedExactlyWhenItsLineContainsTrue)
{
    writeFile("words.ini", "bestandsversie\r\nTrue\r\nistrue?\r\n1\r\n  true  \r\n\r\nwaar\r\nfalse\r\n");

    EXPECT_TRUE(form.readSettingsFile(path("words.ini")));

    const bool expected[] = {false, true, false, true, false, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(box(kBoxes[i].name)->isChecked(), expected[i]) << kBoxes[i].name;
}

TEST_F(ViewSettingsTest, FieldLinesWithWindowsLineEndsAreTakenWithoutTheLineEnd)
{
    writeFile("crlf.ini", "bestandsversie : 2022\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\nfalse\r\n"
                          "9\r\n14\r\ntrue\r\ntrue\r\ntrue\r\n7\r\n25\r\n");

    EXPECT_TRUE(form.readSettingsFile(path("crlf.ini")));

    EXPECT_EQ(edit("edFontsizeV")->text(), QStringLiteral("9"));
    EXPECT_EQ(edit("edLijnDikteG")->text(), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(form.settings().connectionLineWidth, 0.7);
    EXPECT_EQ(form.settings().areaFontSize, 14);
}

TEST_F(ViewSettingsTest, AFileWithoutItsHeaderOrNoFileKeepsTheDefaultsAndStillApplies)
{
    writeFile("old.ini", "versie 2021\nfalse\nfalse\nfalse\nfalse\nfalse\nfalse\ntrue\n5\n5\n");
    writeFile("empty.ini", "");
    for (const char* name : {"old.ini", "missing.ini", "empty.ini"}) {
        SCOPED_TRACE(name);
        applied.clear();

        EXPECT_FALSE(form.readSettingsFile(path(name)));

        EXPECT_EQ(form.settings(), DisplaySettings());
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied.front(), DisplaySettings());
    }
}

TEST_F(ViewSettingsTest, WritingIntoAMissingFolderFails)
{
    EXPECT_FALSE(form.writeSettingsFile(path("nowhere/ravelin_settings.ini")));
}

struct FieldRule {
    const char* text;
    double lineWidth;
    int engineWidth;
    int fontSize;
};

TEST_F(ViewSettingsTest, FieldsBecomeLineWidthsAndFontSizesByTheirRules)
{
    const FieldRule rules[] = {
        {"0", 0.1, 4, 1},   {"", 0.1, 4, 1},     {"x", 0.1, 4, 1},    {"-5", 0.1, 4, 1},
        {"10", 1.0, 40, 10}, {"7", 0.7, 28, 7}, {"12", 1.2, 48, 12}, {"1", 0.1, 4, 1},
    };
    for (const FieldRule& rule : rules) {
        SCOPED_TRACE(rule.text);
        for (const char* name : kFields)
            edit(name)->setText(text_of(rule.text));

        const DisplaySettings settings = form.settings();

        EXPECT_DOUBLE_EQ(settings.areaLineWidth, rule.lineWidth);
        EXPECT_DOUBLE_EQ(settings.connectionLineWidth, rule.lineWidth);
        EXPECT_EQ(settings.areaEngineWidth(), rule.engineWidth);
        EXPECT_EQ(settings.connectionEngineWidth(), rule.engineWidth);
        EXPECT_EQ(settings.areaFontSize, rule.fontSize);
        EXPECT_EQ(settings.connectionFontSize, rule.fontSize);
    }
}

TEST_F(ViewSettingsTest, EveryCheckBoxClickAppliesTheNewSettings)
{
    showForm();
    for (const BoxCase& c : kBoxes) {
        QCheckBox* clicked = box(c.name);
        if (clicked->isHidden())
            continue;
        SCOPED_TRACE(c.name);
        applied.clear();
        const bool before = form.settings().*c.setting;

        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(clicked->sizeHint().width() / 2, clicked->height() / 2));

        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied.front().*c.setting, !before);
        EXPECT_EQ(applied.front(), form.settings());
    }
}

struct FieldEdit {
    const char* name;
    const char* typed;
    double DisplaySettings::*width;
    int DisplaySettings::*fontSize;
    double expectedWidth;
    int expectedFontSize;
};

TEST_F(ViewSettingsTest, EveryFieldEditAppliesTheNewSettings)
{
    const FieldEdit edits[] = {
        {"edLijnDikteG", "25", &DisplaySettings::areaLineWidth, nullptr, 2.5, 0},
        {"edLijnDikteV", "3", &DisplaySettings::connectionLineWidth, nullptr, 0.3, 0},
        {"edfontsizeG", "8", nullptr, &DisplaySettings::areaFontSize, 0, 8},
        {"edFontsizeV", "20", nullptr, &DisplaySettings::connectionFontSize, 0, 20},
    };
    showForm();
    for (const FieldEdit& e : edits) {
        SCOPED_TRACE(e.name);
        applied.clear();
        edit(e.name)->selectAll();

        QTest::keyClicks(edit(e.name), text_of(e.typed));

        ASSERT_EQ(applied.size(), qstrlen(e.typed));
        if (e.width)
            EXPECT_DOUBLE_EQ(applied.back().*e.width, e.expectedWidth);
        else
            EXPECT_EQ(applied.back().*e.fontSize, e.expectedFontSize);
        EXPECT_EQ(applied.back(), form.settings());
    }
}

TEST_F(ViewSettingsTest, EmptyingALineWidthFieldAppliesTheThinnestWidth)
{
    showForm();
    QLineEdit* width = edit("edLijnDikteV");
    width->setFocus();
    width->end(false);

    QTest::keyClick(width, Qt::Key_Backspace);
    QTest::keyClick(width, Qt::Key_Backspace);

    ASSERT_EQ(applied.size(), 2u);
    EXPECT_DOUBLE_EQ(applied[0].connectionLineWidth, 0.1); // "1"
    EXPECT_DOUBLE_EQ(applied[1].connectionLineWidth, 0.1); // ""
    EXPECT_EQ(width->text(), QString());
}

TEST_F(ViewSettingsTest, AFieldTakesAtMostTwoCharacters)
{
    QLineEdit* size = edit("edfontsizeG");
    size->clear();

    QTest::keyClicks(size, QStringLiteral("123"));

    EXPECT_EQ(size->text(), QStringLiteral("12"));
}

TEST_F(ViewSettingsTest, EnteringAFieldByClickSelectsItsWholeText)
{
    showForm();
    QApplication::setActiveWindow(&form);
    QLineEdit* size = edit("edFontsizeV");

    QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(size->width() - 3, size->height() / 2));
    QCoreApplication::processEvents();

    EXPECT_TRUE(size->hasFocus());
    EXPECT_EQ(size->selectedText(), QStringLiteral("12"));
}

TEST_F(ViewSettingsTest, F5OrEscOnTheVisibleFormHidesItAndGivesTheDrawingTheFocus)
{
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_Escape};
    for (Qt::Key key : keys) {
        for (QWidget* target : {static_cast<QWidget*>(&form), static_cast<QWidget*>(edit("edLijnDikteG")),
                                static_cast<QWidget*>(box("cb_gebiednamen"))}) {
            SCOPED_TRACE(target->objectName().toStdString() + " key " + std::to_string(static_cast<int>(key)));
            showForm();
            focusCalls = 0;
            const QString before = edit("edLijnDikteG")->text();

            QTest::keyClick(target, key);

            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(focusCalls, 1);
            EXPECT_EQ(edit("edLijnDikteG")->text(), before);
        }
    }
    EXPECT_TRUE(applied.empty());
}

TEST_F(ViewSettingsTest, OtherKeysReachTheFields)
{
    showForm();
    QLineEdit* size = edit("edFontsizeV");
    size->clear();

    QTest::keyClick(size, Qt::Key_9);

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(size->text(), QStringLiteral("9"));
    EXPECT_EQ(focusCalls, 0);
}

TEST_F(ViewSettingsTest, ToggleShowsOrHidesTheFormAndThenGivesTheDrawingTheFocus)
{
    form.toggle();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(focusCalls, 1);

    form.toggle();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(focusCalls, 2);
}

TEST_F(ViewSettingsTest, LeavingTheFormWithTheMouseGivesTheDrawingTheFocus)
{
    showForm();
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(&form, &leave);

    EXPECT_EQ(focusCalls, 1);
}

TEST_F(ViewSettingsTest, ClosingTheFormOnlyHidesItWithItsSettings)
{
    showForm();
    box("cb_trapnamen")->setChecked(false);

    EXPECT_TRUE(form.close());

    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
    form.toggle();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.settings().stairNames);
}

} // namespace
