/*
 * Checks that the property panel shows the records of a selection and writes them back, by driving
 * real widgets and a real drawing with mouse and key events. A fixture test fills the model with
 * records, turns them into entities with draw(), selects by click, drag or query, edits fields and
 * presses a button. It then compares the records, the selected entities and what the hooks
 * received. Records must be in the model before draw(), because the entity ids that the tests
 * compare are read after it. The plain tests at the end call the text parsers of the fields
 * without a window.
 */
#include "workspace/property_panel.h"

#include "model/new_records.h"
#include "model/value_domains.h"
#include "support/drawing_selection.h"
#include "support/engine_suite.h"
#include "support/drawing_pointer.h"
#include "support/scripted_reporter.h"
#include "workspace/drawing_builder.h"
#include "workspace/drawing_capture.h"
#include "workspace/drawing_refresh.h"
#include "floorplans/engine_lookup.h"
#include "workspace/panel_fields.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <set>

using namespace ravelin;

namespace {

// Two rectangle areas of 20 x 20, G1 left and G2 right; their labels stand
// at their centres.
constexpr double kLeftX = 20;
// With kHalf the areas span x 10 to 30 and x 70 to 90, both at y 40 to 60. The gap from 30 to 70
// is where a connection can be clicked without touching an area.
constexpr double kRightX = 80;
constexpr double kAreaY = 50;
constexpr double kHalf = 10;

// A panel beside a real drawing window that shows the drawing units 0..100;
// the engine's selection event goes to the panel, as in the main window.
class PropertyPanelTest : public EngineSuite {
protected:
    // The engine window needs its host widget, and the pointer needs the widget that the engine
    // window puts into that host, so the creation order matters. The selection event is connected
    // last, when the panel already has its drawing.
    void SetUp() override
    {
        drawing = new_program_drawing();
        host = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(host.get());
        panel = new PropertyPanel(model, reporter, new QListWidget, hooks());
        // The layout makes `host` the parent of the panel and of the drawing widget, so deleting
        // `host` deletes both.
        row->addWidget(panel);
        auto* drawingHost = new QWidget;
        drawingHost->setFixedSize(600, 600);
        row->addWidget(drawingHost);
        window = pxCreateWindow(drawingHost, 0, 0, 600, 600);
        host->show();
        pxWndSelectView(window, view());
        // 100 units over 600 pixels in both directions makes a unit about 6 pixels, enough to tell
        // a label from the outline around it.
        pxWndZoomRect(window, 0, 0, 100, 100);
        mouse = std::make_unique<DrawingPointer>(drawingHost->findChild<QWidget*>(), view());
        panel->setDrawing(drawing);
        // The callback captures nothing and gets the panel through the user pointer. That pointer
        // must stay valid for as long as the event is connected.
        pxOnEventSelection([](void* user, PXHANDLE, int mode, int) {
            static_cast<PropertyPanel*>(user)->onSelectionChanged(mode);
        },
                           panel);
    }

    // The reverse of the set-up: first the event lets go of the panel, then the widgets go, and
    // the drawing they use goes last. With another order an event or a widget could reach
    // something already deleted.
    void TearDown() override
    {
        pxOnEventSelection(nullptr, nullptr);
        host.reset();
        pxDeleteDrawing(drawing);
    }

    // The hooks write into members of the fixture, where a test reads them after the action. They
    // capture `this`, which is valid because TearDown destroys the panel before the fixture itself
    // ends.
    PanelHooks hooks()
    {
        PanelHooks h;
        h.selectionActions = [this](bool any, bool rectangle) { actions = {any, rectangle}; };
        h.changed = [this] { ++changes; };
        h.labelHeightApplied = [this](double height) { rememberedHeight = height; };
        return h;
    }

    PXHANDLE view() const { return pxPropGetHandle(drawing, PX_PROP_DRW_VIEW); }

    // The new record; a reference that the next addition may move.
    Tgebied& addArea(double x, double nivo = 0)
    {
        // The name follows the count before the addition, so the first area is G1. The lists are
        // indexed from 1, so G1 is also model.gebieden[1].
        Tgebied area = new_gebied(kind::gebied);
        area.naam = QStringLiteral("G") + QString::number(model.gebieden.count() + 1);
        area.pxtype = QStringLiteral("rect");
        area.px_x = x;
        area.px_y = kAreaY;
        area.px_breed = 2 * kHalf;
        area.px_hoog = 2 * kHalf;
        area.nivo = nivo;
        return model.gebieden[model.gebieden.add(area)];
    }

    // The ends are given in drawing units; an end that lies in no area leads outside. As with
    // addArea, use the returned reference before the next addition.
    TVerbinding& addConnection(double x0, double y0, double x1, double y1, bool uitgang)
    {
        TVerbinding connection = new_verbinding(uitgang);
        connection.naam = QStringLiteral("v") + QString::number(model.verbindingen.count() + 1);
        connection.px_X0 = x0;
        connection.px_Y0 = y0;
        connection.px_X1 = x1;
        connection.px_Y1 = y1;
        return model.verbindingen[model.verbindingen.add(connection)];
    }

    void addLabel(const QString& text, double x, double y)
    {
        Ttekst label = new_tekst();
        label.tekst = text;
        label.x = x;
        label.y = y;
        label.h = 2;
        model.teksten.add(label);
    }

    // The drawing of the records, with their labels, as after "Open";
    // connections attached to the areas at their ends.
    void draw()
    {
        // Works from the records present now: a record added later has no entity until draw() runs
        // again.
        build_drawing(model, drawing, settings, {}, QString(), reporter);
        vastleggen_coords(model, drawing);
        refresh_drawing(model, drawing, window, settings, viewState);
    }

    void clickLeftOutline(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The point (10, 45), on the outer side of G1, away from its label at (20, 50) and from a
        // connection that leaves towards G2.
        mouse->click(kLeftX - kHalf, kAreaY - 5, modifiers);
    }
    void clickRightOutline(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The point (90, 45), on the outer side of G2.
        mouse->click(kRightX + kHalf, kAreaY - 5, modifiers);
    }

    template <class Field>
    Field* field(const char* name) const
    {
        // Searches by object name and type through all descendants of the panel, so a field is
        // found on whichever tab it stands.
        Field* found = panel->findChild<Field*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return field<QLineEdit>(name)->text(); }

    // Types into a field as the user does: everything in it replaced.
    void type(QLineEdit* edit, const QString& typed)
    {
        edit->setFocus();
        edit->selectAll();
        // Key events make the edit emit textEdited and respect its length limit as for a user,
        // while setText emits no textEdited. The separate Backspace empties the field even when
        // `typed` is empty.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
    }
    void type(const char* name, const QString& typed) { type(field<QLineEdit>(name), typed); }
    // Types into the edit line of the list instead of picking an entry, so the text may be one
    // that the list lacks. The combo box must be editable.
    void choose(const char* name, const QString& typed) { type(field<QComboBox>(name)->lineEdit(), typed); }
    // click() does nothing on a disabled button, so the button must be enabled for the press to
    // have an effect.
    void press(const char* button) { field<QPushButton>(button)->click(); }

    std::set<PXHANDLE> selection() const { return selected_entities(drawing); }
    // A set, so a comparison with selection() ignores order but fails on an extra entity as well
    // as on a missing one.
    std::set<PXHANDLE> entities(std::initializer_list<int> ids) const
    {
        std::set<PXHANDLE> found;
        for (int id : ids)
            found.insert(entity_by_id(drawing, id));
        return found;
    }

    Model model;
    ScriptedReporter reporter = quiet_reporter();
    DisplaySettings settings;
    ViewState viewState;
    PXHANDLE drawing = 0;
    PXHANDLE window = 0;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<DrawingPointer> mouse;
    // Not owned: `host` deletes it, so the pointer is not to be used after TearDown has reset
    // `host`.
    PropertyPanel* panel = nullptr;
    // The latest arguments of selectionActions: whether anything is selected, and whether a
    // rectangle area is among it.
    std::pair<bool, bool> actions{false, false};
    int changes = 0;
    double rememberedHeight = 0;
};

// `second` is the level of G2 beside the 3.0 of G1, `shown` the text expected for both together,
// and `storedSecond` the level of G2 after applying.
struct LevelCase {
    double second;
    const char* shown;
    double storedSecond;
};

class TwoLevels : public PropertyPanelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TwoLevels, ShowTheCommonLevelOrAMixAndApplyingAMixKeepsBoth)
{
    addArea(kLeftX, 3.0);
    addArea(kRightX, GetParam().second);
    draw();
    clickLeftOutline();
    // Shift adds G2 to the selection; a plain click would not test two levels at once.
    clickRightOutline(Qt::ShiftModifier);
    EXPECT_EQ(text("ed_Gnivo"), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(panel->tabs()->currentWidget(), field<QLineEdit>("ed_Gnivo")->parentWidget());
    press("btn_toepassen");
    EXPECT_EQ(model.gebieden[1].nivo, 3.0);
    EXPECT_EQ(model.gebieden[2].nivo, GetParam().storedSecond);
    EXPECT_TRUE(selection().empty()) << "applying unselects";
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoLevels,
                         ::testing::Values(LevelCase{3.0000000001, "3.0", 3.0}, LevelCase{3.1, "-", 3.1}));

TEST_F(PropertyPanelTest, ClickingOnlyAnAreasLabelSelectsTheWholeArea)
{
    addArea(kLeftX);
    addArea(kRightX);
    const Tgebied& area = model.gebieden[1];
    draw();
    // At y 50.6 the click is on the label and 9.4 units from the nearest side of the outline, so
    // only the label is hit. The outline must then be selected along with it.
    mouse->click(kLeftX, kAreaY + 0.6);
    EXPECT_EQ(selection(), entities({area.id, area.textid}));
    EXPECT_TRUE(area.selected && area.textselected);
    EXPECT_EQ(text("ed_Gnaam"), QStringLiteral("G1"));
    EXPECT_EQ(actions, std::make_pair(true, true)) << "a selection with a rectangle area";
    EXPECT_TRUE(field<QPushButton>("btn_toepassen")->isDefault());
    EXPECT_FALSE(field<QPushButton>("btn_selecteer")->isEnabled());
}

TEST_F(PropertyPanelTest, AnAreaCountsAfterAProgramChangeOnlyWithOutlineAndLabel)
{
    const Tgebied& area = addArea(kLeftX);
    draw();
    // Selects the outline alone through the engine, without the mouse. Half an area is no
    // selection, so the panel must clear it again.
    pxBlockSelectEnt(model_space(drawing), entity_by_id(drawing, area.id), PX_TRUE);
    EXPECT_TRUE(selection().empty());
    EXPECT_FALSE(area.selected);
}

TEST_F(PropertyPanelTest, AStrayRectangleIsErasedButTheProgramsOwnEntitiesStay)
{
    addLabel(QStringLiteral("tekst"), 50, 90);
    draw();
    const PXHANDLE block = model_space(drawing);
    // The three rectangles have the same geometry, so one drag catches them together. They differ
    // only in what they belong to: nothing, the rectid of a label record, or the layer
    // tekenenlock.
    const PXHANDLE stray = pxBlockAddRect(block, 50, 20, 10, 10, 0);
    const PXHANDLE placement = pxBlockAddRect(block, 50, 20, 10, 10, 0);
    model.teksten[1].rectid = pxPropGetInt(placement, PX_PROP_ENT_ID);
    const PXHANDLE background = pxBlockAddRect(block, 50, 20, 10, 10, 0);
    pxPropPutStr(background, PX_PROP_ENT_LAYER, "tekenenlock");
    mouse->drag(40, 10, 60, 30);
    EXPECT_TRUE(pxPropGetBool(stray, PX_PROP_ENT_ERASED));
    EXPECT_FALSE(pxPropGetBool(placement, PX_PROP_ENT_ERASED));
    EXPECT_FALSE(pxPropGetBool(background, PX_PROP_ENT_ERASED));
}

struct TypedCase {
    const char* typed;
    int stored;
};

class TypedAvailability : public PropertyPanelTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedAvailability, IsStoredAtOnceWhenItOccursInTheListElseSixty)
{
    const Tgebied& area = addArea(kLeftX);
    draw();
    clickLeftOutline();
    choose("combo_Gvultijd", QString::fromUtf8(GetParam().typed));
    // Apply has not been pressed: this field writes to the record while it is edited.
    EXPECT_EQ(area.vultijd, GetParam().stored);
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(field<QWidget>("pnl_knoppen")->isVisible()) << "an edit shows the bar";
}

// 12 and 150 occur in the list and are stored as typed; 45 does not and becomes 60.
INSTANTIATE_TEST_SUITE_P(Vultijd, TypedAvailability,
                         ::testing::Values(TypedCase{"12", 12}, TypedCase{"45", 60}, TypedCase{"150", 150}));

TEST_F(PropertyPanelTest, ApplyingAnUnchangedLevelRoundsItToThreeDecimals)
{
    Tgebied& area = addArea(kLeftX, 2.12345);
    area.personen = 7;
    draw();
    clickLeftOutline();
    EXPECT_EQ(text("ed_Gnivo"), QStringLiteral("2.123"));
    // Nothing was typed, yet the shown text is what gets stored: 2.12345 shows as 2.123 and the
    // record then holds 2.123.
    press("btn_toepassen");
    EXPECT_EQ(area.nivo, 2.123);
    EXPECT_EQ(area.personen_act, 7) << "the persons start again";
}

TEST_F(PropertyPanelTest, AQueryOnTheReceptionCapacitySelectsExactlyTheMatchingAreas)
{
    addArea(kLeftX).Uopvangcapaciteit = 2;
    addArea(50).Uopvangcapaciteit = 4;
    addArea(kRightX).Uopvangcapaciteit = 2;
    draw();
    panel->tabs()->setCurrentIndex(1);
    choose("combo_Gopvangcap", QStringLiteral("2"));
    press("btn_selecteer");
    const auto& areas = model.gebieden;
    // The status counts areas, not entities: two matches give four selected entities, an outline
    // and a label for each.
    EXPECT_EQ(selection(), entities({areas[1].id, areas[1].textid, areas[3].id, areas[3].textid}));
    EXPECT_EQ(reporter.statuses.value(0), QStringLiteral("2 elementen geselecteerd"));
    EXPECT_TRUE(reporter.messages.isEmpty());

    press("btn_annuleer");
    choose("combo_Gopvangcap", QStringLiteral("3"));
    press("btn_selecteer");
    EXPECT_TRUE(selection().empty());
    // The list holds just this message because the first query, which found something, left it
    // empty.
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Geen enkel element voldoet aan de zoekcriteria..")});
}

TEST_F(PropertyPanelTest, AlignedLabelsAllTakeTheFirstLabelsX)
{
    addLabel(QStringLiteral("een"), 20, 20);
    addLabel(QStringLiteral("twee"), 45, 25);
    addLabel(QStringLiteral("drie"), 70, 15);
    draw();
    // The drag spans x 5 to 95 and y 5 to 35, which takes in the three labels at y 15 to 25.
    mouse->drag(5, 5, 95, 35);
    EXPECT_EQ(panel->tabs()->tabText(panel->tabs()->currentIndex()), QStringLiteral("label"));
    choose("combo_Luitlijning", QStringLiteral("links"));
    field<QCheckBox>("cb_Luitlijnen")->click();
    type("ed_Lfontsize", QStringLiteral("1.23456"));
    press("btn_toepassen");
    // The labels started at x 20, 45 and 70 and end at 20, that of the first record. The typed
    // height 1.23456 is rounded to 1.235, and the hook receives that same rounded value.
    for (const Ttekst& label : model.teksten) {
        EXPECT_EQ(label.x, 20) << label.tekst.toStdString();
        EXPECT_EQ(label.align, 3);
        EXPECT_EQ(label.h, 1.235);
    }
    EXPECT_EQ(rememberedHeight, 1.235);
}

TEST_F(PropertyPanelTest, ANameTakesAtMostFifteenTypedCharactersButAStoredLongerNameStaysWhole)
{
    addArea(kLeftX).naam = QStringLiteral("een_heel_lange_naam");
    addArea(kRightX);
    // Taken only after both additions, since adding G2 may move the record of G1.
    const Tgebied& area = model.gebieden[1];
    draw();
    clickLeftOutline();
    EXPECT_EQ(text("ed_Gnaam"), area.naam);
    // The stored name has 19 characters and survives applying untouched; the limit holds for
    // typing only.
    press("btn_toepassen");
    EXPECT_EQ(area.naam, QStringLiteral("een_heel_lange_naam"));

    clickRightOutline();
    // 20 letters are typed and the first 15, a to o, remain.
    type("ed_Gnaam", QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(text("ed_Gnaam"), QStringLiteral("abcdefghijklmno"));
}

// The point to click, in drawing units, and the names expected for the areas at the start and the
// end of the connection there.
struct DoorCase {
    double x;
    double y;
    const char* van;
    const char* naar;
};

class SelectedConnection : public PropertyPanelTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(SelectedConnection, ShowsItsAreasAndTakesTypeAndWidthWithItsPassagesZeroed)
{
    addArea(kLeftX);
    addArea(kRightX);
    // Runs from x 25 inside G1 to x 75 inside G2. The next one starts at y 55 inside G2, whose top
    // is at 60, and ends at y 95 in no area, hence "buiten".
    addConnection(25, kAreaY, 75, kAreaY, false).passheen = 5;
    addConnection(kRightX, 55, kRightX, 95, true).passterug = 3;
    draw();
    mouse->click(GetParam().x, GetParam().y);
    EXPECT_EQ(text("ed_Vvan"), QString::fromUtf8(GetParam().van));
    EXPECT_EQ(text("ed_Vnaar"), QString::fromUtf8(GetParam().naar));
    EXPECT_EQ(panel->tabs()->tabText(panel->tabs()->currentIndex()), QStringLiteral("verbinding"));
    choose("combo_Vtypeheen", QStringLiteral("enkele deur (< 135°)"));
    type("ed_Vbreedheen", QStringLiteral("1.0"));
    press("btn_toepassen");
    // Both connections are checked, though only one was selected: the 5 and the 3 set above must
    // both be gone.
    for (const TVerbinding& connection : model.verbindingen)
        EXPECT_EQ(connection.passheen + connection.passterug, 0);
    // The click at x 40 hits the first connection, the one at x 80 the second.
    const TVerbinding& chosen = model.verbindingen[GetParam().x < kRightX ? 1 : 2];
    EXPECT_EQ(chosen.typeheen, QStringLiteral("enkele deur (< 135°)"));
    EXPECT_EQ(chosen.breedheen, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Doors, SelectedConnection,
                         ::testing::Values(DoorCase{40, kAreaY, "G1", "G2"}, DoorCase{kRightX, 66, "G2", "buiten"}));

TEST_F(PropertyPanelTest, AFieldShowingAMixOrNoNumberIsNotStored)
{
    // 10 and 20 have no common value, so the field shows a dash, and applying must not overwrite
    // either of them with it.
    addArea(kLeftX).oppervlakte = 10;
    addArea(kRightX).oppervlakte = 20;
    draw();
    clickLeftOutline();
    clickRightOutline(Qt::ShiftModifier);
    EXPECT_EQ(text("ed_Gopp"), QStringLiteral("-"));
    type("ed_Gpersonen", QStringLiteral("veel"));
    press("btn_toepassen");
    EXPECT_EQ(model.gebieden[1].oppervlakte, 10);
    EXPECT_EQ(model.gebieden[2].oppervlakte, 20);
    EXPECT_EQ(model.gebieden[1].personen, 0);
}

TEST_F(PropertyPanelTest, ANegativePersonCountOrAreaIsNotStored)
{
    Tgebied& area = addArea(kLeftX);
    area.personen = 20;
    area.oppervlakte = 25;
    draw();
    clickLeftOutline();
    type("ed_Gpersonen", QStringLiteral("-30"));
    type("ed_Gopp", QStringLiteral("-2,5"));
    press("btn_toepassen");
    EXPECT_EQ(model.gebieden[1].personen, 20);
    EXPECT_EQ(model.gebieden[1].oppervlakte, 25);
    // Applying unselected the area, so it is selected again before the second round. Zero is the
    // lowest value that is accepted.
    clickLeftOutline();
    type("ed_Gpersonen", QStringLiteral("0"));
    type("ed_Gopp", QStringLiteral("0"));
    press("btn_toepassen");
    EXPECT_EQ(model.gebieden[1].personen, 0);
    EXPECT_EQ(model.gebieden[1].oppervlakte, 0);
}

TEST_F(PropertyPanelTest, AMixOfAnEmptyAndAFilledChoiceShowsAMix)
{
    addArea(kLeftX).hellend = QString();
    addArea(kRightX).hellend = QStringLiteral("JA");
    draw();
    clickLeftOutline();
    clickRightOutline(Qt::ShiftModifier);
    EXPECT_EQ(field<QComboBox>("combo_Ghellend")->currentText(), QStringLiteral("-"));
}

// What each of the two parsers makes of the same text; nullopt means that nothing is to be stored.
struct StoredText {
    const char* typed;
    std::optional<QString> hellend;
    std::optional<int> vultijd;
};

TEST(PanelFields, CountsAndSizesBelowZeroAreNotStored)
{
    EXPECT_EQ(panel::count_in(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(panel::count_in(QStringLiteral("0")), 0);
    EXPECT_EQ(panel::count_in(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(panel::count_in(QStringLiteral("-")), std::nullopt);
    // The second argument is the number of decimals: 1,24 with one decimal gives 1.2, and a comma
    // serves as decimal sign.
    EXPECT_EQ(panel::size_in(QStringLiteral("1,24"), 1), 1.2);
    EXPECT_EQ(panel::size_in(QStringLiteral("-0.01"), 3), std::nullopt);
    const std::optional<double> roundedAway = panel::size_in(QStringLiteral("-0.0004"), 3);
    ASSERT_TRUE(roundedAway.has_value()) << "rounds to 0, which is no negative size";
    // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
    EXPECT_FALSE(std::signbit(*roundedAway)) << "stored as 0, not -0";
}

TEST(PanelFields, TypedSlopeAndAvailabilityFollowTheirListsAndAMixIsNotStored)
{
    // Each text goes through both parsers, so a word valid for one is foreign to the other: JA
    // falls back to 60 as availability, and 90 falls back to NEE as slope. Only the dash stores
    // nothing in either.
    const StoredText cases[] = {
        {"JA", QStringLiteral("JA"), 60},   {" NEE ", QStringLiteral("NEE"), 60},
        {"", QString(), 60},                {"nee", QStringLiteral("NEE"), 60},
        {"90", QStringLiteral("NEE"), 90},  {"-", std::nullopt, std::nullopt},
    };
    for (const StoredText& c : cases) {
        EXPECT_EQ(panel::hellend_in(QString::fromUtf8(c.typed)), c.hellend) << c.typed;
        EXPECT_EQ(panel::vultijd_in(QString::fromUtf8(c.typed)), c.vultijd) << c.typed;
    }
}

} // namespace

namespace {

// What a screen reader or a desktop test robot is told a control is called.
QString accessible_name(QWidget* widget)
{
    // A widget without an accessible interface yields an empty name, which matches no caption.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Whether the control is announced with the caption: by its name, or (as
// Qt does for choice lists on Linux, whose name is their value) by the
// caption that labels it.
bool announced_with(QWidget* control, QLabel* caption)
{
    if (accessible_name(control) == caption->text())
        return true;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // The relation alone is not enough: the accessible name set on the control must also equal the
    // text of the caption.
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
        if (other->object() == caption)
            return control->accessibleName() == caption->text();
    return false;
}

TEST_F(PropertyPanelTest, EveryControlIsNamedByTheCaptionTheUserSees)
{
    int captioned = 0;
    for (QLabel* caption : panel->findChildren<QLabel*>()) {
        // A label without a buddy captions no control and is not counted.
        if (caption->buddy() == nullptr)
            continue;
        EXPECT_TRUE(announced_with(caption->buddy(), caption)) << caption->text().toStdString();
        ++captioned;
    }
    // Guards against a loop that passes because it found hardly any captions to check.
    EXPECT_GE(captioned, 30);
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        EXPECT_EQ(accessible_name(button), button->text());
    for (QCheckBox* box : panel->findChildren<QCheckBox*>())
        EXPECT_EQ(accessible_name(box), box->text());
    // Every field has a caption.
    for (QWidget* field : panel->findChildren<QWidget*>()) {
        // An editable combo box contains a line edit of its own. The caption belongs to the combo
        // box, so that inner edit is left out.
        const bool editLineOfAChoice = qobject_cast<QComboBox*>(field->parent()) != nullptr;
        const bool input = qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)
            || qobject_cast<QPlainTextEdit*>(field);
        if (input && !editLineOfAChoice) {
            EXPECT_FALSE(accessible_name(field).isEmpty()) << field->objectName().toStdString();
        }
    }
}

} // namespace
