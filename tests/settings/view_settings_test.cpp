/*
 * Works the view settings form with clicks, keys and direct calls, and compares its controls with
 * the DisplaySettings it gives. The fixture sets two handlers: one collects the settings the form
 * applies, the other counts how often it asks for the focus to go to the drawing. Tests can
 * therefore check both what was applied and how many times. The table kBoxes ties each check box
 * to its setting, so loops cover them without code for each box.
 */
#include "settings/view_settings_form.h"

#include "support/display_settings_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <vector>

// Readable failures: texts as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace ravelin;

namespace {

// The check boxes with the setting each one drives.
struct BoxCase {
    // Object name by which findChild() finds the box.
    const char* name;
    const char* caption;
    // Pointer to a member: settings.*setting reads or changes just the field that belongs to this
    // box.
    bool DisplaySettings::*setting;
};
// Several tests loop over this table, so a box without a row here is not covered by them.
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
// The first two hold line widths in tenths, the last two font sizes.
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

    // Gives null for an unknown name. The test of the controls asserts on that; the other tests
    // use the pointer directly.
    QCheckBox* box(const char* name) const { return form.findChild<QCheckBox*>(text_of(name)); }
    QLineEdit* edit(const char* name) const { return form.findChild<QLineEdit*>(text_of(name)); }

    void showForm()
    {
        form.show();
        // Clicks and keys are sent to a window that is really on screen. A failed ASSERT here ends
        // this helper only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    ViewSettingsForm form;
    // In order of arrival. Loops clear it before each action so that the count belongs to that
    // action.
    std::vector<DisplaySettings> applied;
    int focusCalls = 0;
};

TEST_F(ViewSettingsTest, AFreshFormGivesTheDefaultDisplaySettings)
{
    EXPECT_EQ(form.settings(), DisplaySettings());
    // Reading the settings must not count as applying them.
    EXPECT_TRUE(applied.empty());
}

TEST_F(ViewSettingsTest, TheFormIsAToolWindowWithItsCaptionAndControls)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Beeld instellingen"));
    // The flags mix the window type with hints such as buttons; the mask leaves the type.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(box(c.name), nullptr);
        EXPECT_EQ(box(c.name)->text(), text_of(c.caption));
        // isHidden() looks at the box itself, so it works although the form was not shown;
        // isVisible() would be false for all of them.
        EXPECT_EQ(box(c.name)->isHidden(), c.setting == &DisplaySettings::passagesPerStep);
    }
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        ASSERT_NE(edit(name), nullptr);
        EXPECT_EQ(edit(name)->maxLength(), 2);
    }
    // In tenths: "10" is a line width of 1.0.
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
    // contains() cannot tell one from two, so the repeated texts are counted. Check box captions
    // are not in the list, so the box "Gebied" does not add to it.
    EXPECT_EQ(shown.count(QStringLiteral("Gebied")), 2);
    EXPECT_EQ(shown.count(QStringLiteral("Verbinding")), 2);
    const QLabel* floorPlans = form.findChild<QLabel*>(QStringLiteral("lbl_plattegrond"));
    ASSERT_NE(floorPlans, nullptr);
    EXPECT_EQ(floorPlans->text(), QStringLiteral("P   Plattegronden zichtbaar (aan/uit)"));
}

TEST_F(ViewSettingsTest, SettingsHandedToTheFormAreShownOnEveryControlAndAppliedOnce)
{
    DisplaySettings given;
    // Flips each setting away from its default, so a control that was not updated keeps its old
    // state and fails.
    for (const BoxCase& c : kBoxes)
        given.*c.setting = !(given.*c.setting);
    // Shown in tenths: 2.5 becomes "25", and the 0.1 below becomes "1".
    given.areaLineWidth = 2.5;
    given.connectionLineWidth = 0.1;
    given.areaFontSize = 8;
    given.connectionFontSize = 30;

    form.setSettings(given);

    for (const BoxCase& c : kBoxes)
        EXPECT_EQ(box(c.name)->isChecked(), given.*c.setting) << c.name;
    EXPECT_EQ(edit("edLijnDikteG")->text(), QStringLiteral("25"));
    EXPECT_EQ(edit("edLijnDikteV")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("edfontsizeG")->text(), QStringLiteral("8"));
    EXPECT_EQ(edit("edFontsizeV")->text(), QStringLiteral("30"));
    EXPECT_EQ(form.settings(), given);
    // All check boxes and fields changed, yet the handler may be called just once, with the
    // complete settings.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.front(), given);
}

TEST_F(ViewSettingsTest, TheDefaultSettingsHandedToTheFormStillApplyOnce)
{
    // The form already shows these values, so no control changes. The one call must come from
    // setSettings() itself and not from a change in a control.
    form.setSettings(DisplaySettings());

    EXPECT_EQ(edit("edLijnDikteG")->text(), QStringLiteral("10"));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.front(), DisplaySettings());
}

TEST_F(ViewSettingsTest, FieldsBecomeLineWidthsAndFontSizesByTheirRules)
{
    // Zero is raised to the lowest value: a line width of 0.1 and a font size of 1.
    for (const char* name : kFields)
        edit(name)->setText(QStringLiteral("0"));

    const DisplaySettings settings = form.settings();

    EXPECT_DOUBLE_EQ(settings.areaLineWidth, 0.1);
    EXPECT_DOUBLE_EQ(settings.connectionLineWidth, 0.1);
    EXPECT_EQ(settings.areaFontSize, 1);
    EXPECT_EQ(settings.connectionFontSize, 1);
}

TEST_F(ViewSettingsTest, EveryCheckBoxClickAppliesTheNewSettings)
{
    showForm();
    for (const BoxCase& c : kBoxes) {
        QCheckBox* clicked = box(c.name);
        // A hidden box cannot be clicked.
        if (clicked->isHidden())
            continue;
        SCOPED_TRACE(c.name);
        applied.clear();
        const bool before = form.settings().*c.setting;

        // Aims at the middle of the size the box needs, not of its actual width: a box stretched
        // past its caption might not react there.
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(clicked->sizeHint().width() / 2, clicked->height() / 2));

        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied.front().*c.setting, !before);
        EXPECT_EQ(applied.front(), form.settings());
    }
}

// Exactly one of the two member pointers is set in each row. The expected value that belongs to
// the null one is not used.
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
        // The fields are full with two characters, so typing has an effect only when it replaces
        // the selected text.
        edit(e.name)->selectAll();

        QTest::keyClicks(edit(e.name), text_of(e.typed));

        // Each typed character applies the settings at once: "25" gives two calls, of which the
        // last has 2.5.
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
    // Puts the cursor at the end with nothing selected, so that each Backspace removes one
    // character: "10", "1", "". With the text selected, the first would empty the field.
    width->end(false);

    QTest::keyClick(width, Qt::Key_Backspace);
    QTest::keyClick(width, Qt::Key_Backspace);

    ASSERT_EQ(applied.size(), 2u);
    EXPECT_DOUBLE_EQ(applied[0].connectionLineWidth, 0.1); // "1"
    EXPECT_DOUBLE_EQ(applied[1].connectionLineWidth, 0.1); // ""
    // The lowest width is applied, but it is not written back into the field while the user is
    // still editing.
    EXPECT_EQ(width->text(), QString());
}

TEST_F(ViewSettingsTest, AFieldTakesAtMostTwoCharacters)
{
    QLineEdit* size = edit("edfontsizeG");
    // Starts from an empty field, so the first two digits fit and the third is refused.
    size->clear();

    QTest::keyClicks(size, QStringLiteral("123"));

    EXPECT_EQ(size->text(), QStringLiteral("12"));
}

TEST_F(ViewSettingsTest, EnteringAFieldByClickSelectsItsWholeText)
{
    showForm();
    // A widget gets the keyboard focus only in the active window.
    QApplication::setActiveWindow(&form);
    QLineEdit* size = edit("edFontsizeV");

    // A click near the right edge normally just places the cursor, so the selection must come from
    // entering the field.
    QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(size->width() - 3, size->height() / 2));
    // Handles what the click left in the queue before the selection is checked.
    QCoreApplication::processEvents();

    EXPECT_TRUE(size->hasFocus());
    EXPECT_EQ(size->selectedText(), QStringLiteral("12"));
}

TEST_F(ViewSettingsTest, F5OrEscOnTheVisibleFormHidesItAndGivesTheDrawingTheFocus)
{
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_Escape};
    for (Qt::Key key : keys) {
        // The form, a text field and a check box in turn: the key must work whichever of them
        // receives it.
        for (QWidget* target : {static_cast<QWidget*>(&form), static_cast<QWidget*>(edit("edLijnDikteG")),
                                static_cast<QWidget*>(box("cb_gebiednamen"))}) {
            SCOPED_TRACE(target->objectName().toStdString() + " key " + std::to_string(static_cast<int>(key)));
            // The round before hid the form, so it is shown again and the count starts from zero.
            showForm();
            focusCalls = 0;
            const QString before = edit("edLijnDikteG")->text();

            QTest::keyClick(target, key);

            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(focusCalls, 1);
            EXPECT_EQ(edit("edLijnDikteG")->text(), before);
        }
    }
    // Covers all six rounds: hiding the form applies nothing.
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
    // Guards the other side of the key handling: an ordinary key must not hide the form or move
    // the focus.
    EXPECT_EQ(focusCalls, 0);
}

TEST_F(ViewSettingsTest, ToggleShowsOrHidesTheFormAndThenGivesTheDrawingTheFocus)
{
    form.toggle();
    EXPECT_TRUE(form.isVisible());
    // The focus goes to the drawing after showing as well as after hiding, so the count reaches 2
    // below.
    EXPECT_EQ(focusCalls, 1);

    form.toggle();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(focusCalls, 2);
}

TEST_F(ViewSettingsTest, LeavingTheFormWithTheMouseGivesTheDrawingTheFocus)
{
    showForm();
    QEvent leave(QEvent::Leave);

    // Sent directly, so the result does not depend on the real mouse. sendEvent() returns after
    // handling, so an event on the stack will do.
    QApplication::sendEvent(&form, &leave);

    EXPECT_EQ(focusCalls, 1);
}

TEST_F(ViewSettingsTest, ClosingTheFormOnlyHidesItWithItsSettings)
{
    showForm();
    // Changed from its default, so a form that was reset on closing would be noticed below.
    box("cb_trapnamen")->setChecked(false);

    EXPECT_TRUE(form.close());

    EXPECT_FALSE(form.isVisible());
    // The form must outlive its closing: it is a member of the fixture and is shown again by
    // toggle().
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
    form.toggle();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.settings().stairNames);
}

} // namespace
