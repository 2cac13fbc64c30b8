/*
 * Draws entities in an engine drawing, turns them into model records and checks both sides of the
 * result; the second half types into the label tool's text form. An intake test hands a drawn
 * entity to take_drawn_entity together with the model, the settings and the view. The number it
 * gets back is the index of the new record, counted from 1, and 0 means that nothing was taken.
 * The test then reads the record and the entity's own properties. The form tests work the widgets
 * by object name while askText() waits.
 */
#include "workspace/entity_intake.h"
#include "workspace/text_entry_form.h"

#include "model/new_records.h"
#include "model/value_domains.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ravelin;

namespace {

// GoogleTest builds a new fixture object per test, so the model starts without records and the
// first one taken gets index 1.
class EntityIntakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing = pxCreateDrawing();
        // The block handle is read from the drawing, so the drawing has to exist first.
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    }
    void TearDown() override { pxDeleteDrawing(drawing); }

    int take(PXHANDLE entity, const QString& tekenmodus, bool uitgangmodus = false)
    {
        // The last tool field is the label text. It is empty here, so a label made through take()
        // has no text; takeLabel() is the variant that passes one.
        return take_drawn_entity(model, entity, ActiveTool{tekenmodus, uitgangmodus, QString()}, settings, view);
    }

    int takeLabel(PXHANDLE entity, const QString& text)
    {
        return take_drawn_entity(model, entity, ActiveTool{QStringLiteral("label"), false, text}, settings,
                                 view);
    }

    // An open triangle through (0, 0), (4, 0) and (0, 2). Its bounding box is 4 by 2 with centre
    // (2, 1), while the mean of its corners has x = 4/3, so a test can tell the two centres apart.
    PXHANDLE addTriangle()
    {
        const PXHANDLE polyline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_FALSE, PX_FALSE);
        pxPlineAddVer(polyline, 0, 0, 0);
        pxPlineAddVer(polyline, 0, 4, 0);
        pxPlineAddVer(polyline, 0, 0, 2);
        return polyline;
    }

    Model model;
    DisplaySettings settings;
    ViewState view;
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
};

TEST_F(EntityIntakeTest, ADrawnRectangleBecomesANamedAreaWithItsCentreAndSize)
{
    const PXHANDLE rectangle = pxBlockAddRect(block, 5, 6, 10, 4, 0);
    ASSERT_EQ(take(rectangle, kind::gebied), 1);
    const Tgebied& area = model.gebieden[1];
    // The number in the name is one above the index: the area at index 1 is G2, and the stair part
    // at index 2 in the next test is T3.
    EXPECT_EQ(area.naam, QStringLiteral("G2"));
    EXPECT_EQ(area.soort, kind::gebied);
    EXPECT_EQ(area.pxtype, QStringLiteral("rect"));
    EXPECT_EQ(area.id, pxPropGetInt(rectangle, PX_PROP_ENT_ID));
    EXPECT_EQ(area.index, 1);
    // The rectangle is given by its centre (5, 6) and its size 10 by 4, and the record keeps the
    // centre, not a corner.
    EXPECT_DOUBLE_EQ(area.px_x, 5);
    EXPECT_DOUBLE_EQ(area.px_hoog, 4);
    EXPECT_EQ(pxPropGetInt(rectangle, PX_PROP_ENT_LINEWIDTH), settings.areaEngineWidth());
    EXPECT_EQ(pxPropGetInt(rectangle, PX_PROP_ENT_COLOR_RGB), 0x00AF00);
}

TEST_F(EntityIntakeTest, ADrawnPolylineBecomesAClosedStairPartNamedWithAT)
{
    // An ordinary area goes in first, which puts the stair part at index 2 of the same list. The
    // numbering thus runs on across the kinds while the letter changes.
    pxBlockAddRect(block, 0, 0, 1, 1, 0);
    // Works because the rectangle is the sole entity in the block at this point.
    take(pxBlockGetFirstEnt(block), kind::gebied);
    const PXHANDLE polyline = addTriangle();
    ASSERT_EQ(take(polyline, kind::trappenhuis), 2);
    const Tgebied& stair = model.gebieden[2];
    EXPECT_EQ(stair.naam, QStringLiteral("T3"));
    EXPECT_EQ(stair.pxtype, QStringLiteral("poly"));
    EXPECT_EQ(stair.nr_vertex, 3);
    // The centre of the bounding box: x runs from 0 to 4, so 2, with width 4.
    EXPECT_DOUBLE_EQ(stair.px_x, 2);
    EXPECT_DOUBLE_EQ(stair.px_breed, 4);
    // The triangle was added with its flags off, so it is the intake that closes it.
    EXPECT_TRUE(pxPropGetBool(polyline, PX_PROP_PLINE_CLOSED));
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_ENT_COLOR_RGB), 0xAFAFFA);
}

TEST_F(EntityIntakeTest, ADrawnLineBecomesAConnectionColouredByItsFireResistance)
{
    // Set here so that the expected engine width of 28, which is 40 times 0.7, does not depend on
    // the default.
    settings.connectionLineWidth = 0.7;
    const PXHANDLE line = pxBlockAddLine(block, 1, 2, 3, 4);
    ASSERT_EQ(take(line, kind::verbinding), 1);
    const TVerbinding& connection = model.verbindingen[1];
    EXPECT_EQ(connection.naam, QStringLiteral("v2")); // the new record is counted
    EXPECT_EQ(connection.viewid, pxPropGetInt(line, PX_PROP_ENT_ID));
    EXPECT_EQ(connection.brandwh, QStringLiteral("B30"));
    EXPECT_DOUBLE_EQ(connection.px_Y1, 4);
    EXPECT_DOUBLE_EQ(connection.text_dy, 1.2);
    EXPECT_FALSE(connection.uitgang);
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_LINEWIDTH), 28);
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_RGB), 0xC80000);
}

TEST_F(EntityIntakeTest, TheExitToolMakesExits)
{
    // An exit is an ordinary connection apart from its flag: the tool kind is the same as for a
    // plain line.
    ASSERT_EQ(take(pxBlockAddLine(block, 0, 0, 1, 0), kind::verbinding, true), 1);
    EXPECT_TRUE(model.verbindingen[1].uitgang);
}

TEST_F(EntityIntakeTest, NothingIsTakenWithoutATool)
{
    EXPECT_EQ(take(pxBlockAddRect(block, 0, 0, 1, 1, 0), QString()), 0);
    EXPECT_TRUE(model.gebieden.empty());
}

TEST_F(EntityIntakeTest, AFilledPolylineIsNotTaken)
{
    const PXHANDLE polyline = addTriangle();
    // The unfilled triangle is accepted in the stair test above; here the fill makes the intake
    // return 0.
    pxPropPutBool(polyline, PX_PROP_PLINE_FILLED, PX_TRUE);
    EXPECT_EQ(take(polyline, kind::gebied), 0);
    EXPECT_TRUE(model.gebieden.empty());
}

TEST_F(EntityIntakeTest, TheLabelToolsRectangleIsNoArea)
{
    // No text is passed, yet a label record appears: an empty text does not stop the intake.
    take(pxBlockAddRect(block, 0, 0, 1, 1, 0), QStringLiteral("label"));
    EXPECT_TRUE(model.gebieden.empty());
    EXPECT_EQ(model.teksten.count(), 1);
}

TEST_F(EntityIntakeTest, TheLabelToolsRectangleBecomesALabelWithTheEnteredText)
{
    // With one label present the new one lands at index 2. Its name carries that same number,
    // unlike area names, which run one ahead.
    model.teksten.add(new_tekst());
    view.repeatLabelSize = false;
    const PXHANDLE rectangle = pxBlockAddRect(block, 5, 6, 10, 3, 0);
    ASSERT_EQ(takeLabel(rectangle, QStringLiteral("Kantine")), 2);
    const Ttekst& label = model.teksten[2];
    EXPECT_EQ(label.rectid, pxPropGetInt(rectangle, PX_PROP_ENT_ID));
    // The rectangle's id goes to rectid, while id still holds -1 after the intake.
    EXPECT_EQ(label.id, -1);
    EXPECT_EQ(label.naam, QStringLiteral("teksten_2"));
    EXPECT_EQ(label.tekst, QStringLiteral("Kantine"));
    EXPECT_FALSE(label.deleted);
    EXPECT_DOUBLE_EQ(label.x, 5);
    EXPECT_DOUBLE_EQ(label.y, 6);
    EXPECT_DOUBLE_EQ(label.w, 10);
    EXPECT_DOUBLE_EQ(label.h, 3);
    EXPECT_DOUBLE_EQ(label.angle, 0);
    EXPECT_TRUE(model.gebieden.empty());
    EXPECT_EQ(pxPropGetInt(rectangle, PX_PROP_ENT_COLOR_RGB), 0x7D7D7D);
    EXPECT_TRUE(view.repeatLabelSize); // switched on for the next label
}

TEST_F(EntityIntakeTest, ALabelTakesTheRememberedHeightOnlyWhenRepeatIsOnAndItIsAtLeastOne)
{
    struct Case {
        bool repeat;
        double remembered;
        double expectedHeight;
    };
    // The drawn rectangle is 3 high in these cases, so 3.0 means that the remembered height was
    // passed over. The limit of 1 itself still counts.
    const Case cases[] = {
        {true, 2.5, 2.5},  // repeat on: the remembered height
        {true, 1.0, 1.0},  // the smallest height that counts
        {true, 0.5, 3.0},  // below 1: the rectangle's height
        {false, 2.5, 3.0}, // repeat off: the rectangle's height
    };
    for (const Case& c : cases) {
        // Has to be set again in every round, because taking a label switches the repeat on;
        // otherwise the last case would run with it on.
        view.repeatLabelSize = c.repeat;
        view.rememberedLabelHeight = c.remembered;
        // The rounds share one model, so the index climbs and the returned one is used to find the
        // label.
        const int index = takeLabel(pxBlockAddRect(block, 0, 0, 8, 3, 0), QStringLiteral("x"));
        ASSERT_NE(index, 0);
        EXPECT_DOUBLE_EQ(model.teksten[index].h, c.expectedHeight)
            << "repeat " << c.repeat << ", remembered " << c.remembered;
    }
}

TEST_F(EntityIntakeTest, ALineDrawnWithTheLabelToolIsStillAConnectionAndAPolylineIsNothing)
{
    // The sort of entity decides before the tool does: a line becomes a connection and its label
    // text plays no part.
    EXPECT_EQ(takeLabel(pxBlockAddLine(block, 0, 0, 1, 0), QStringLiteral("x")), 1);
    EXPECT_EQ(model.verbindingen.count(), 1);
    EXPECT_EQ(takeLabel(addTriangle(), QStringLiteral("x")), 0);
    EXPECT_TRUE(model.teksten.empty());
    EXPECT_TRUE(model.gebieden.empty());
}

// ---- The text-entry form of the label tool -------------------------------------

class TextEntryFormTest : public ::testing::Test {
protected:
    // Gives nullptr when no child has that name and type, which is why the first form test asserts
    // before it uses a control.
    template <class Widget>
    Widget* control(const char* objectName)
    {
        return form.findChild<Widget*>(QLatin1String(objectName));
    }

    // Asks the text while the user types `typed` and presses the button.
    std::optional<QString> answer(const QString& typed, const char* button)
    {
        // Has to be queued before askText(), which does not return until a button is pressed; the
        // timer fires inside the event loop that runs meanwhile.
        QTimer::singleShot(0, &form, [this, typed, button] {
            QLineEdit* edit = control<QComboBox>("combo_tekst")->lineEdit();
            // The field may still hold the previous answer, and typed keys would be added to it.
            edit->clear();
            QTest::keyClicks(edit, typed);
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        });
        return form.askText();
    }

    // One form lasts for a whole test, so texts offered after one answer can be checked after the
    // next.
    TextEntryForm form;
};

TEST_F(TextEntryFormTest, TheFormIsTitledAndRepeatsTheFontSizeAtFirst)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tekst invoeren"));
    ASSERT_NE(control<QComboBox>("combo_tekst"), nullptr);
    EXPECT_TRUE(control<QComboBox>("combo_tekst")->isEditable());
    ASSERT_NE(control<QCheckBox>("cb_herhaalfont"), nullptr);
    EXPECT_EQ(control<QCheckBox>("cb_herhaalfont")->text(), QStringLiteral("herhaal font size"));
    EXPECT_TRUE(form.repeatFontSize());
    control<QCheckBox>("cb_herhaalfont")->setChecked(false);
    EXPECT_FALSE(form.repeatFontSize());
}

TEST_F(TextEntryFormTest, AConfirmedTextIsReturnedAndOfferedAgainOnce)
{
    // Three confirmed answers leave two items, because the repeated word is held once.
    EXPECT_EQ(answer(QStringLiteral("Kantine"), "btn_ok"), QStringLiteral("Kantine"));
    EXPECT_EQ(answer(QStringLiteral("Hal"), "btn_ok"), QStringLiteral("Hal"));
    EXPECT_EQ(answer(QStringLiteral("Kantine"), "btn_ok"), QStringLiteral("Kantine"));
    const QComboBox* combo = control<QComboBox>("combo_tekst");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Kantine"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Hal"));
}

TEST_F(TextEntryFormTest, CancelOrAnEmptyTextGivesNothingAndOffersNothing)
{
    // Cancel drops a text that was typed, and OK with an empty field counts as no answer: both
    // give nullopt instead of an empty string.
    EXPECT_EQ(answer(QStringLiteral("Kantine"), "btn_annuleer"), std::nullopt);
    EXPECT_EQ(answer(QString(), "btn_ok"), std::nullopt);
    EXPECT_EQ(control<QComboBox>("combo_tekst")->count(), 0);
}

} // namespace
