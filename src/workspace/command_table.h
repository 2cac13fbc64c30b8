#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QObject;

namespace ravelin {

// Every command of the main window: the menus, the tool bar, the buttons
// and the keys of the drawing window all run a command of this table, so a
// key is bound in one place only.
enum class Command {
    // "Bestand"
    Nieuw, Open, Opslaan, OpslaanAls, OpslaanAls2018, ImportFloorPlan, PrintReport, Exit,
    // "Bewerk"
    Zoeken, Sneltrap, TekstInvoegen, HertekenModel,
    // "Instellingen", "Extra"
    SettingsForm, Help, About,
    // The tool bar.
    PolygonArea, RectangleArea, PolygonStair, RectangleStair, Connection, ExitTool, LabelTool, QuickStairwell,
    RectanglesToPolygons, Copy, Move, Zoom, Over100,
    // The calculation panel and the results.
    ComputeAll, ComputeOne, PreviousStep, NextStep, FirstStep, LastStep, NextScenario,
    // Keys of the drawing window only.
    SwitchAreaKinds, FireArea, FloorPlans, InvertFloorPlans, EngineClipboard, Undo, Redo, EndTool, Delete,
};

// Where a command's keys work.
enum class KeyScope {
    Window,  // a shortcut of the command's action, anywhere in the main window
    Drawing, // the key-down event of the drawing window
};

// What the drawing window's engine does with a key after the command ran.
enum class EngineKey {
    Vetoed,   // the engine does not handle the key any further
    PassedOn, // the engine handles it as well (Esc ends its command, Delete erases)
};

// One command; written with designated initializers, fields left out keep
// their defaults.
struct CommandEntry {
    Command id{};
    QString caption;                 // menu or button text; empty for keys only
    QList<QKeySequence> keys;        // none, one or more
    KeyScope scope = KeyScope::Window;
    EngineKey engine = EngineKey::Vetoed;
    std::function<void()> handler;   // empty: the key is only kept from the engine
    QString objectName;              // the control's name, where the program names it
    QString toolTip;
    QString icon;                    // a picture of the resources (":/icons/..."), shown beside the caption
};

// The commands with their actions. Menus and the tool bar show the actions;
// a window-wide key is the action's shortcut; a drawing key is dispatched
// by `runDrawingKey` from the drawing window's key-down event.
class CommandTable {
public:
    explicit CommandTable(QObject* owner) : owner_(owner) {}

    // Adds a command; its action is created here and owned by `owner`.
    QAction* add(CommandEntry entry);
    QAction* action(Command id) const;
    void run(Command id) const;

    // Runs the drawing-window command bound to the key; what the engine
    // does with the key then, or nothing when no command has that key.
    std::optional<EngineKey> runDrawingKey(int key, Qt::KeyboardModifiers modifiers) const;

    // The command bound to a key, in either scope; for tests and checks.
    std::optional<Command> commandOfKey(const QKeySequence& key) const;

private:
    QObject* owner_;
    std::map<Command, CommandEntry> entries_;
    std::map<Command, QAction*> actions_;
};

} // namespace ravelin
