/*
 * Drives the quick stairwell dialog with simulated clicks and key presses, then checks the values
 * it returns and the areas, connections and drawing entities made from them. A test hands over a
 * user script first and then calls choose(), directly or through command(); the script runs while
 * the dialog is open and must close it, because choose() returns only after that. The fixture's
 * model, drawing, dialog and offset last for one test, so a second command in the same test builds
 * on the first. Small lookup helpers turn the model into names and counts that can be compared.
 */
#include "workspace/quick_stairwell.h"
#include "workspace/quick_stairwell_dialog.h"

#include "model/project_file.h"
#include "model/value_domains.h"
#include "support/modal_dialog.h"
#include "support/process_run.h"
#include "support/scripted_reporter.h"
#include "workspace/drawing_capture.h"
#include "floorplans/engine_lookup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ravelin;

namespace {

// Shared by the cases that type 1, 101 and blanks. The lower bound is inclusive: another test
// enters 2 storeys and gets it accepted.
const QString kStoreysRefused = QStringLiteral("Toegestaan aantal bouwlagen tussen 2 en 100");

using User = std::function<void(QuickStairwellDialog&)>;

// The search covers nested children too and needs both the object name and the type to match. It
// gives null when nothing fits, so a test of a widget's presence has to check the result first.
// Asking for QWidget finds a control whatever its class.
template <class Widget>
Widget* control(QWidget& dialog, const QString& name)
{
    return dialog.findChild<Widget*>(name);
}

void click(QWidget& dialog, const char* button)
{
    QTest::mouseClick(control<QPushButton>(dialog, QLatin1String(button)), Qt::LeftButton);
}

// A click on the box of a check box, wherever its caption ends.
void click_check_box(QWidget& dialog, const char* name)
{
    QCheckBox* box = control<QCheckBox>(dialog, QLatin1String(name));
    // A click without a position would land in the middle of the widget, which can lie beyond the
    // caption when the layout stretches the box. With an indicator 13 pixels wide the click goes
    // to x = 13 / 2 + 1 = 7.
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(indicator / 2 + 1, box->height() / 2));
}

// Replaces the field's text as the user does: select all, then type.
void type(QWidget& dialog, const char* field, const QString& text)
{
    QLineEdit* edit = control<QLineEdit>(dialog, QLatin1String(field));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Deleting the selection separately matters for an empty text: keyClicks then sends no key at
    // all, and the old default would stay in the field.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

User ok()
{
    return [](QuickStairwellDialog& dialog) { click(dialog, "Button1"); };
}

User cancel()
{
    return [](QuickStairwellDialog& dialog) { click(dialog, "Button2"); };
}

// Keeps the order of the model's list, so the expected lists also fix the order in which areas are
// added. The first letter is needed besides soort because storey areas and lobbies share the same
// soort.
QStringList names(const Model& model, const QString& soort, QChar first)
{
    QStringList found;
    for (const Tgebied& area : model.gebieden)
        if (area.soort == soort && area.naam.startsWith(first))
            found << area.naam;
    return found;
}

// The result refers into the model, so copy what you need before a further run adds areas.
const Tgebied& area_named(const Model& model, const QString& naam)
{
    for (const Tgebied& area : model.gebieden)
        if (area.naam == naam)
            return area;
    // A failed lookup still has to return a reference that outlives the call, hence the static
    // empty area. ADD_FAILURE is used because the ASSERT macros need a function that returns void.
    static const Tgebied none;
    ADD_FAILURE() << "no area " << naam.toStdString();
    return none;
}

// "van -> naar" by the names of the areas a connection joins; "" for the outside.
QString joins(const Model& model, const TVerbinding& connection)
{
    return model.gebieden[connection.van_index].naam + QStringLiteral(" -> ")
        + model.gebieden[connection.naar_index].naam;
}

// Each connection falls in exactly one of these, so the three add up to the number of connections.
struct Counts {
    int doors = 0;
    int flights = 0;
    int exits = 0;
};

Counts count_connections(const Model& model)
{
    Counts counts;
    for (const TVerbinding& v : model.verbindingen) {
        // The exit test comes first, so a connection marked as an exit counts as one whatever its
        // typeheen is.
        if (v.uitgang)
            ++counts.exits;
        else if (v.typeheen == kTypeTrap)
            ++counts.flights;
        else
            ++counts.doors;
    }
    return counts;
}

class QuickStairwellTest : public ::testing::Test {
protected:
    void SetUp() override { drawing = pxCreateDrawing(); }
    // Runs after a failed ASSERT in the test body as well, so the drawing is released on that path
    // too.
    void TearDown() override { pxDeleteDrawing(drawing); }

    void whenShown(User user) { when_shown(dialog, std::move(user)); }

    // The command: the offset moves, the dialog shows, OK adds the stairwell.
    std::optional<int> command(User user)
    {
        // Moving the offset before the dialog opens is what lets a cancelled command use up a
        // position. The stairwell number is different: it comes from add(), which a cancelled
        // command never reaches, so the result is then nullopt.
        stairwells.nextOffset();
        whenShown(std::move(user));
        const std::optional<SneltrapWaarden> values = dialog.choose();
        if (!values)
            return std::nullopt;
        return stairwells.add(model, drawing, DisplaySettings{}, *values);
    }

    // Every record has its entity of the right kind, and the drawing holds
    // what the records hold.
    void expectEntities()
    {
        // A failing ASSERT leaves this method but not the test that called it, so call it as the
        // last step of a test.
        for (const Tgebied& area : model.gebieden) {
            const PXHANDLE outline = entity_by_id(drawing, area.id);
            ASSERT_NE(outline, 0) << area.naam.toStdString();
            EXPECT_EQ(pxPropGetInt(outline, PX_PROP_ENT_TYPE),
                      area.pxtype == QStringLiteral("poly") ? PX_ENT_POLYLINE : PX_ENT_RECT);
        }
        for (const TVerbinding& connection : model.verbindingen) {
            const PXHANDLE line = entity_by_id(drawing, connection.viewid);
            ASSERT_NE(line, 0) << connection.naam.toStdString();
            EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_TYPE), PX_ENT_LINE);
        }
        // The copy is taken before vastleggen_coords gets the model, so the comparison below can
        // tell whether the connections still join the same areas. The expected false together with
        // unchanged joins means the drawing and the records agree.
        const Model before = model;
        EXPECT_FALSE(vastleggen_coords(model, drawing));
        // Connections are indexed from 1 up to and including count().
        for (int i = 1; i <= model.verbindingen.count(); ++i)
            EXPECT_EQ(joins(model, model.verbindingen[i]), joins(before, before.verbindingen[i]));
    }

    Model model;
    PXHANDLE drawing = 0;
    // Must stay declared above the dialog: members are built in this order, and the dialog is
    // constructed with the reporter.
    ScriptedReporter reporter;
    QuickStairwellDialog dialog{reporter};
    QuickStairwells stairwells;
};

TEST_F(QuickStairwellTest, ShowsEveryFieldWithItsCaptionAndDefault)
{
    // The name is the Qt object name. The caption is compared twice, as the accessible name and as
    // the text of the label, so its double and trailing spaces count.
    struct Field {
        const char* name;
        QString caption;
        QString shown;
    };
    const std::vector<Field> fields{
        {"Edit6", QStringLiteral("Aantal bouwlagen"), QStringLiteral("5")},
        {"Edit9", QStringLiteral("Aantal trappen per gebied"), QStringLiteral("1")},
        {"Edit1", QStringLiteral("Oppervlakte hoofdbordes  [m2] "), QStringLiteral("2.5")},
        {"Edit3", QStringLiteral("Oppervlakte tussenbordes [m2] "), QStringLiteral("2.5")},
        {"Edit4", QStringLiteral("Breedte trap [m]"), QStringLiteral("1.2")},
        {"Edit5", QStringLiteral("Aantal treden []"), QStringLiteral("20")},
        {"Edit2", QStringLiteral("Breedte toegangsdeur [m]"), QStringLiteral("1.2")},
        {"ComboBox1", QStringLiteral("Brandwerendheid"), QStringLiteral("B30")},
        {"ed_Goppervlakte", QStringLiteral("Oppervlakte [m2] "), QStringLiteral("100")},
        {"ed_Gpersonen", QStringLiteral("Aantal personen"), QStringLiteral("75")},
        {"Edit7", QStringLiteral("Oppervlakte [m2] "), QStringLiteral("8")},
        {"combo_Vbrandwh", QStringLiteral("Brandwerendheid []"), QStringLiteral("B20")},
        {"Edit8", QStringLiteral("Breedte toegangsdeur [m]"), QStringLiteral("1.2")},
    };
    // Both combo boxes offer this same list, and the comparison is sensitive to its order.
    const QStringList choices{QStringLiteral("geen"), QStringLiteral("B20"), QStringLiteral("B30"),
                              QStringLiteral("B60"), QStringLiteral("-")};
    whenShown([&](QuickStairwellDialog& shown) {
        EXPECT_EQ(shown.objectName(), QStringLiteral("Tautotrapform"));
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Trap automatisch genereren"));
        for (const Field& field : fields) {
            QWidget* widget = control<QWidget>(shown, QLatin1String(field.name));
            ASSERT_NE(widget, nullptr) << field.name;
            EXPECT_EQ(widget->accessibleName(), field.caption) << field.name;
            // The cast gives null for another widget class, so a single loop can handle line edits
            // and combo boxes.
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                EXPECT_EQ(edit->text(), field.shown) << field.name;
            }
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                EXPECT_EQ(combo->currentText(), field.shown) << field.name;
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
                EXPECT_EQ(items, choices) << field.name;
            }
            // A label has to match by buddy and by text. The text alone would not do, as two
            // captions occur twice in the table: Edit7 shares one with ed_Goppervlakte, and Edit8
            // shares one with Edit2.
            bool labelled = false;
            for (const QLabel* label : shown.findChildren<QLabel*>())
                labelled = labelled || (label->buddy() == widget && label->text() == field.caption);
            EXPECT_TRUE(labelled) << field.name;
        }
        EXPECT_FALSE(control<QCheckBox>(shown, QStringLiteral("CheckBox1"))->isChecked());
        EXPECT_TRUE(control<QCheckBox>(shown, QStringLiteral("cb_sluis"))->isChecked());
        // isVisible() is true only while the dialog itself is on screen, so this has to be checked
        // inside the script and not after choose().
        EXPECT_TRUE(control<QWidget>(shown, QStringLiteral("Panel1"))->isVisible());
        EXPECT_TRUE(control<QPushButton>(shown, QStringLiteral("Button1"))->isDefault());
        click(shown, "Button2");
    });
    EXPECT_FALSE(dialog.choose());
}

TEST_F(QuickStairwellTest, TheDefaultRunMakesFiveStoreysWithStairPartsLobbiesAndTheirEntities)
{
    EXPECT_EQ(command(ok()), 1);
    EXPECT_EQ(names(model, kind::gebied, u'B') + names(model, kind::gebied, u'V'),
              (QStringList{QStringLiteral("BG1"), QStringLiteral("V1_1 "), QStringLiteral("V1_2 "),
                           QStringLiteral("V1_3 "), QStringLiteral("V1_4 ")}));
    // The digits are the run, the storey counted from 0 and the stair counted from 1: T131 is run
    // 1, storey 3, stair 1. A second stair gives T102, a second run T201.
    EXPECT_EQ(names(model, kind::trappenhuis, u'T'),
              (QStringList{QStringLiteral("T101"), QStringLiteral("T111"), QStringLiteral("T121"),
                           QStringLiteral("T131"), QStringLiteral("T141")}));
    EXPECT_EQ(names(model, kind::gebied, u'S'),
              (QStringList{QStringLiteral("S101"), QStringLiteral("S111"), QStringLiteral("S121"),
                           QStringLiteral("S131"), QStringLiteral("S141")}));
    const Counts counts = count_connections(model);
    // Five storeys with a lobby each need 5 doors from area to lobby and 5 from lobby to stair.
    // Four flights link the five storeys, and one exit leads outside.
    EXPECT_EQ(counts.doors, 10);
    EXPECT_EQ(counts.flights, 4);
    EXPECT_EQ(counts.exits, 1);
    const auto& v = model.verbindingen;
    EXPECT_EQ(joins(model, v[1]), QStringLiteral("S101 -> T101"));
    EXPECT_EQ(joins(model, v[2]), QStringLiteral("BG1 -> S101"));
    // Flights run from the upper storey to the one below. With 10 doors, 4 flights and 1 exit,
    // index 15 is the last connection.
    EXPECT_EQ(joins(model, v[11]), QStringLiteral("T111 -> T101"));
    EXPECT_EQ(joins(model, v[15]), QStringLiteral("T101 -> "));
    expectEntities();
}

TEST_F(QuickStairwellTest, TheDefaultRunComputesWithoutIssues)
{
    // An ASSERT, because writing and computing a model without a stairwell would tell nothing.
    ASSERT_EQ(command(ok()), 1);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("sneltrap.rvl"));
    ASSERT_TRUE(write_inputfile(model, project, reporter));
    // The calculation runs as a separate program on the written file, so this covers writing the
    // project as well as the stairwell in it. RAVELIN_CALC is a macro that must expand to a string
    // literal with the program's path.
    const ProcessRun run = run_process(QStringLiteral(RAVELIN_CALC), {project});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Geen bijzonderheden geconstateerd\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_F(QuickStairwellTest, TwoStairsWithoutLobbyLeadStraightIntoTheStoreyArea)
{
    EXPECT_EQ(command([](QuickStairwellDialog& shown) {
                  type(shown, "Edit9", QStringLiteral("2"));
                  click_check_box(shown, "cb_sluis");
                  EXPECT_FALSE(control<QWidget>(shown, QStringLiteral("Panel1"))->isVisible());
                  click(shown, "Button1");
              }),
              1);
    // A storey area is 40 wide for each stair, so two stairs make 80, and the second stair part
    // lies 40 to the right of the first.
    EXPECT_EQ(area_named(model, QStringLiteral("BG1")).px_breed, 80);
    EXPECT_EQ(area_named(model, QStringLiteral("T102")).px_x - area_named(model, QStringLiteral("T101")).px_x, 40);
    EXPECT_TRUE(names(model, kind::gebied, u'S').isEmpty());
    const Counts counts = count_connections(model);
    // Without lobbies one door per stair and storey remains: 2 x 5 = 10. The flights are 2 x 4 =
    // 8, and each stair has its own exit.
    EXPECT_EQ(counts.doors, 10);
    EXPECT_EQ(counts.flights, 8);
    EXPECT_EQ(counts.exits, 2);
    EXPECT_EQ(joins(model, model.verbindingen[1]), QStringLiteral("BG1 -> T101"));
    EXPECT_EQ(joins(model, model.verbindingen[2]), QStringLiteral("BG1 -> T102"));
    expectEntities();
}

TEST_F(QuickStairwellTest, ASecondRunTakesTheNextNumberAndMovesRightEvenPastACancelledOne)
{
    ASSERT_EQ(command([](QuickStairwellDialog& shown) {
                  type(shown, "Edit9", QStringLiteral("2"));
                  click(shown, "Button1");
              }),
              1);
    // Copied as a number, because the later run adds areas to the list that area_named() refers
    // into.
    const double first = area_named(model, QStringLiteral("BG1")).px_x;
    EXPECT_FALSE(command(cancel()));
    EXPECT_EQ(stairwells.offset(), 100);
    // The number is 2 and not 3: the cancelled command took an offset but no number.
    EXPECT_EQ(command(ok()), 2);
    // px_x acts as the middle of an area: left edges at -40 and 160 with widths 80 and 40 give
    // middles at 0 and 180, hence the difference of 200 - 20.
    EXPECT_EQ(stairwells.offset(), 200);
    // The first storey area is 80 wide, the second 40: both start at their offset - 40.
    EXPECT_EQ(area_named(model, QStringLiteral("BG2")).px_x - first, 200 - 20);
    // The filter matches "T2" anywhere in a name. The first run's names all begin with T1 and hold
    // no other T, so T121 is not caught.
    EXPECT_EQ(names(model, kind::trappenhuis, u'T').filter(QStringLiteral("T2")),
              (QStringList{QStringLiteral("T201"), QStringLiteral("T211"), QStringLiteral("T221"),
                           QStringLiteral("T231"), QStringLiteral("T241")}));
    EXPECT_EQ(joins(model, model.verbindingen[model.verbindingen.count()]), QStringLiteral("T201 -> "));
    expectEntities();
}

TEST_F(QuickStairwellTest, PhasedEvacuationGivesEveryStoreyItsOwnZone)
{
    ASSERT_EQ(command([](QuickStairwellDialog& shown) {
                  click_check_box(shown, "CheckBox1");
                  click(shown, "Button1");
              }),
              1);
    QStringList storeys;
    QStringList lobbies;
    for (const Tgebied& area : model.gebieden) {
        // Lobbies must be picked out by name before soort is looked at, since they have the same
        // soort as the storey areas. What is left for the last branch are the stair parts, which
        // stay in zone 0.
        if (area.naam.startsWith(u'S'))
            lobbies << area.ontruimingszone;
        else if (area.soort == kind::gebied)
            storeys << area.ontruimingszone;
        else
            EXPECT_EQ(area.ontruimingszone, QStringLiteral("0")) << area.naam.toStdString();
    }
    // The ground floor gets -1 and the storeys above it 1 to 4. A lobby has the zone of its own
    // storey.
    const QStringList zones{QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4")};
    EXPECT_EQ(storeys, zones);
    EXPECT_EQ(lobbies, zones);
}

TEST_F(QuickStairwellTest, RefusesAWrongFieldWithAMessageAndStaysOnIt)
{
    struct Case {
        const char* field;
        QString typed;
        QString message;
    };
    // Blanks in Edit6 give the range message and not the one about an invalid number, because an
    // empty field reads as 0 and 0 is below 2. A comma is a valid decimal separator, yet "2,5" is
    // refused here as the field takes whole numbers.
    const std::vector<Case> cases{
        {"Edit6", QStringLiteral("1"), kStoreysRefused},
        {"Edit6", QStringLiteral("101"), kStoreysRefused},
        {"Edit6", QStringLiteral("  "), kStoreysRefused},
        {"Edit6", QStringLiteral("5x"), QStringLiteral("'5x' is geen geldig geheel getal voor \"Aantal bouwlagen\"")},
        {"Edit9", QStringLiteral("0"), QStringLiteral("Toegestaan aantal trappen per gebied tussen 1 en 100")},
        {"Edit9", QStringLiteral("-1"), QStringLiteral("Toegestaan aantal trappen per gebied tussen 1 en 100")},
        {"Edit4", QStringLiteral("1.2.0"), QStringLiteral("'1.2.0' is geen geldig getal voor \"Breedte trap [m]\"")},
        {"Edit5", QStringLiteral("2,5"), QStringLiteral("'2,5' is geen geldig geheel getal voor \"Aantal treden []\"")},
    };
    for (const Case& c : cases) {
        // The cases share one dialog and one reporter. Messages are cleared here, while the dialog
        // puts its fields back to the defaults at each opening, so a wrong value from one case
        // does not reach the next.
        reporter.messages.clear();
        whenShown([&](QuickStairwellDialog& shown) {
            type(shown, c.field, c.typed);
            click(shown, "Button1");
            EXPECT_TRUE(shown.isVisible()) << c.field << " " << c.typed.toStdString();
            EXPECT_EQ(shown.focusWidget(), control<QWidget>(shown, QLatin1String(c.field)));
            // The refused OK leaves the dialog open, so the script has to cancel it for choose()
            // to return. The exact message list below also shows that cancelling adds no message.
            click(shown, "Button2");
        });
        EXPECT_FALSE(dialog.choose());
        EXPECT_EQ(reporter.messages, QStringList{c.message}) << c.field << " " << c.typed.toStdString();
    }
}

TEST_F(QuickStairwellTest, ReadsEitherDecimalSeparatorAndAnEmptyFieldAsZero)
{
    whenShown([](QuickStairwellDialog& shown) {
        type(shown, "Edit6", QStringLiteral("2"));
        type(shown, "Edit4", QStringLiteral("1,5"));
        type(shown, "Edit1", QStringLiteral(" 3.25 "));
        type(shown, "ed_Gpersonen", QString());
        // Return acts as OK here because Button1 is the default button.
        QTest::keyClick(control<QLineEdit>(shown, QStringLiteral("ed_Gpersonen")), Qt::Key_Return);
    });
    const std::optional<SneltrapWaarden> values = dialog.choose();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->bouwlagen, 2);
    // Exact comparison works because 1.5 and 3.25 have exact binary values; a value such as 1.2
    // would need more care.
    EXPECT_EQ(values->breedte_trap, 1.5);
    EXPECT_EQ(values->hoofdbordes, 3.25);
    EXPECT_EQ(values->personen, 0);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'\n').toStdString();
}

TEST_F(QuickStairwellTest, RemembersTheLobbyChoiceButNotTheOtherFields)
{
    whenShown([](QuickStairwellDialog& shown) {
        type(shown, "Edit6", QStringLiteral("7"));
        click_check_box(shown, "cb_sluis");
        // Closing with Cancel is deliberate: the lobby choice is kept even then, while the 7 typed
        // for the storeys is back to 5 at the next opening.
        click(shown, "Button2");
    });
    EXPECT_FALSE(dialog.choose());
    whenShown([](QuickStairwellDialog& shown) {
        EXPECT_FALSE(control<QCheckBox>(shown, QStringLiteral("cb_sluis"))->isChecked());
        EXPECT_FALSE(control<QWidget>(shown, QStringLiteral("Panel1"))->isVisible());
        EXPECT_EQ(control<QLineEdit>(shown, QStringLiteral("Edit6"))->text(), QStringLiteral("5"));
        click(shown, "Button1");
    });
    const std::optional<SneltrapWaarden> values = dialog.choose();
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->sluis);
}

} // namespace
