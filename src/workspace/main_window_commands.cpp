// The main window's commands: the one table of captions, keys and handlers,
// and the menus, the tool bar and the drawing window's keys made from it.
#include "main_window.h"

#include "calculation_panel.h"
#include "command_table.h"
#include "issue_page.h"
#include "results_browser.h"
#include "settings/recent_files_menu.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace ravelin {

namespace {

// Puts the modifier and the key into one chord, so ctrl(Qt::Key_S) is Ctrl+S pressed together and
// not two keys in sequence.
QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

// Fills commands_ from one table, and has to run before createMenus, createToolBar and
// enableSelectionCommands, which fetch their actions from commands_ by id. The handlers capture
// this and read members such as results_ and issuePage_ only when they run, so those need to exist
// by the first use of a command, not yet here.
void MainWindow::createCommands()
{
    using K = QKeySequence;
    constexpr KeyScope drawing = KeyScope::Drawing;
    // For a vetoed key handleDrawingKey returns true and onKeyDown then sets the event's return
    // code to 1. The step keys, undo and redo use it, so that the engine does not act on the same
    // key as well.
    constexpr EngineKey vetoed = EngineKey::Vetoed;
    // A key passed on leaves the event's return code alone. Delete depends on this:
    // deleteSelection only starts a timer and marks the change, while the engine itself erases the
    // selection. Vetoing it would leave the selected objects in the drawing.
    constexpr EngineKey passedOn = EngineKey::PassedOn;
    // R and T beep while a drawing tool runs.
    const auto unlessDrawing = [this](std::function<void()> compute) {
        // compute is captured by value because the returned handler outlives this call and its
        // parameter.
        return [this, compute] {
            // Tested at each press, not when the table is built. runDrawingTool fills tekenmodus
            // before it starts the engine command and empties it after its undo snapshot, so a
            // calculation cannot start halfway through a tool.
            if (!activeTool_.tekenmodus.isEmpty())
                reporter_->beep();
            else
                compute();
        };
    };
    // Makes a handler that remembers its tool. No check for a running tool is needed here, because
    // runDrawingTool returns at once when the window is busy or tekenmodus is filled.
    const auto tool = [this](Tool t) { return [this, t] { runDrawingTool(t); }; };
    // Fields left out of an entry keep their defaults; GCC 12 warns about
    // that even for designated initializers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    const CommandEntry table[] = {
        {.id = Command::Nieuw, .caption = "Nieuw", .handler = [this] { newProject(); }},
        {.id = Command::Open, .caption = "Open", .handler = [this] { openProjectChosen(); }},
        {.id = Command::Opslaan, .caption = "Opslaan", .keys = {ctrl(Qt::Key_S)}, .handler = [this] { saveProject(); }},
        {.id = Command::OpslaanAls, .caption = "Opslaan als", .handler = [this] { saveProjectAs(); }},
        {.id = Command::OpslaanAls2018, .caption = "Opslaan als (2018 formaat)",
         .handler = [this] { saveProjectAs(true); }},
        {.id = Command::ImportFloorPlan, .caption = "Import pdf/bitmap", .handler = [this] { importFloorPlan(); }},
        {.id = Command::PrintReport, .caption = "Print rapport (pdf)", .handler = [this] { printReport(); }},
        {.id = Command::Exit, .caption = "Exit", .handler = [this] { close(); }},
        {.id = Command::Zoeken, .caption = "Zoeken", .keys = {ctrl(Qt::Key_F)}, .handler = [this] { issuePage_->openSearch(); }},
        {.id = Command::Sneltrap, .caption = "Sneltrap (standaard model maken)", .keys = {ctrl(Qt::Key_I)},
         .handler = [this] { quickStairwell(); }},
        {.id = Command::TekstInvoegen, .caption = "Tekst invoegen (label)", .keys = {ctrl(Qt::Key_T)},
         .handler = tool(Tool::Label)},
        {.id = Command::HertekenModel, .caption = "Herteken model", .handler = [this] { redrawModel(); },
         .objectName = "miHertekenen", .toolTip = "Het gehele model wordt opnieuw opgebouwd"},
        {.id = Command::SettingsForm, .caption = "Formulier openen", .keys = {K(Qt::Key_F5)},
         .handler = [this] { toggleSettingsForm(); }, .objectName = "miInstelling"},
        {.id = Command::Help, .caption = "Help", .keys = {K(Qt::Key_F1)}, .handler = [this] { openHelpFile(); }},
        {.id = Command::About, .caption = "About", .handler = [this] { showAbout(); }},

        // The tool bar: each button with its picture, and a tooltip that
        // tells apart the buttons of the same caption.
        {.id = Command::PolygonArea, .caption = "gebied", .handler = tool(Tool::PolygonArea),
         .toolTip = "gebied (veelhoek)", .icon = ":/icons/gebied_veelhoek.svg"},
        {.id = Command::RectangleArea, .caption = "gebied", .handler = tool(Tool::RectangleArea),
         .toolTip = "gebied (rechthoek)", .icon = ":/icons/gebied_rechthoek.svg"},
        {.id = Command::PolygonStair, .caption = "trappenhuis", .handler = tool(Tool::PolygonStair),
         .objectName = "trappoly", .toolTip = "trappenhuis (veelhoek)", .icon = ":/icons/trappenhuis_veelhoek.svg"},
        {.id = Command::RectangleStair, .caption = "trappenhuis", .handler = tool(Tool::RectangleStair),
         .toolTip = "trappenhuis (rechthoek)", .icon = ":/icons/trappenhuis_rechthoek.svg"},
        {.id = Command::Connection, .caption = "verbinding", .handler = tool(Tool::Connection),
         .toolTip = "verbinding (lijn tussen twee gebieden)", .icon = ":/icons/verbinding.svg"},
        {.id = Command::ExitTool, .caption = "uitgang", .handler = tool(Tool::Exit),
         .toolTip = "uitgang (lijn van een gebied naar buiten)", .icon = ":/icons/uitgang.svg"},
        {.id = Command::LabelTool, .caption = "text", .handler = tool(Tool::Label), .objectName = "BitBtn9",
         .toolTip = "tekst invoegen (label)", .icon = ":/icons/tekst.svg"},
        {.id = Command::QuickStairwell, .caption = "Sneltrap", .handler = [this] { quickStairwell(); },
         .objectName = "btQuickTrap", .toolTip = "Snel aanmaken van een geheel trappenhuis (alle bouwlagen in 1 keer)",
         .icon = ":/icons/sneltrap.svg"},
        {.id = Command::RectanglesToPolygons, .caption = "[] -> O", .handler = [this] { rectanglesToPolygons(); },
         .objectName = "btRH2Poly", .toolTip = "rechthoeken omzetten naar veelhoeken",
         .icon = ":/icons/rechthoek_naar_veelhoek.svg"},
        {.id = Command::Copy, .caption = "copie", .handler = [this] { copySelection(); },
         .toolTip = "selectie kopiëren", .icon = ":/icons/copie.svg"},
        {.id = Command::Move, .caption = "verplaats", .handler = [this] { moveSelection(); },
         .toolTip = "selectie verplaatsen", .icon = ":/icons/verplaats.svg"},
        {.id = Command::Zoom, .caption = "zoom", .handler = [this] { zoomToModel(); },
         .toolTip = "zoom naar het gehele model", .icon = ":/icons/zoom.svg"},
        {.id = Command::Over100, .caption = "> 100", .handler = [this] { results_->showPassagesOver100(); },
         .toolTip = "Show deuren die in enig scenario door meer dan 100 pers worden gepasseerd",
         .icon = ":/icons/meer_dan_100.svg"},

        {.id = Command::ComputeAll, .caption = "Alle scenarios", .keys = {K(Qt::Key_T)}, .scope = drawing,
         .engine = passedOn, .handler = unlessDrawing([this] { results_->computeAll(); })},
        {.id = Command::ComputeOne, .caption = "1 scenario", .keys = {K(Qt::Key_R)}, .scope = drawing,
         .engine = passedOn, .handler = unlessDrawing([this] { results_->computeScenarioOnDisplay(); })},
        {.id = Command::PreviousStep, .keys = {K(Qt::Key_A), ctrl(Qt::Key_Space)}, .scope = drawing,
         .engine = vetoed, .handler = [this] { results_->previousStep(); }},
        {.id = Command::NextStep, .keys = {K(Qt::Key_D), K(Qt::Key_Space)}, .scope = drawing, .engine = vetoed,
         .handler = [this] { results_->nextStep(); }},
        {.id = Command::FirstStep, .keys = {K(Qt::Key_S), K(Qt::Key_Home)}, .scope = drawing, .engine = vetoed,
         .handler = [this] {
             results_->firstStep();
             // Comes after the jump so that the regenerated views show the new step. It also drops
             // the selection, which the handlers for a single step back or forward do not ask for
             // here.
             repaintUnselected();
         }},
        {.id = Command::LastStep, .keys = {K(Qt::Key_End)}, .scope = drawing, .engine = vetoed,
         .handler = [this] {
             results_->lastStep();
             repaintUnselected();
         }},
        {.id = Command::NextScenario, .keys = {K(Qt::Key_W)}, .scope = drawing, .engine = passedOn,
         .handler = [this] { results_->nextScenario(); }},

        {.id = Command::SwitchAreaKinds, .keys = {ctrl(Qt::Key_F11)}, .scope = drawing, .engine = passedOn,
         .handler = [this] { switchAreaKinds(); }},
        {.id = Command::FireArea, .keys = {K(Qt::Key_B)}, .scope = drawing, .engine = passedOn,
         .handler = [this] { chooseFireArea(); }},
        {.id = Command::FloorPlans, .keys = {K(Qt::Key_P)}, .scope = drawing, .engine = vetoed,
         .handler = [this] { toggleFloorPlans(); }},
        {.id = Command::InvertFloorPlans, .keys = {K(Qt::Key_I)}, .scope = drawing, .engine = passedOn,
         .handler = [this] { invertSelectedFloorPlans(); }},
        // The engine's own copy and paste would bypass the model.
        {.id = Command::EngineClipboard, .keys = {ctrl(Qt::Key_C), ctrl(Qt::Key_V)}, .scope = drawing,
         .engine = vetoed},
        {.id = Command::Undo, .keys = {ctrl(Qt::Key_Z)}, .scope = drawing, .engine = vetoed,
         .handler = [this] { undoOrRedo(true); }},
        {.id = Command::Redo, .keys = {ctrl(Qt::Key_Y)}, .scope = drawing, .engine = vetoed,
         .handler = [this] { undoOrRedo(false); }},
        {.id = Command::EndTool, .keys = {K(Qt::Key_Escape)}, .scope = drawing, .engine = passedOn,
         .handler = [this] { endTool(); }},
        {.id = Command::Delete, .keys = {K(Qt::Key_Delete)}, .scope = drawing, .engine = passedOn,
         .handler = [this] { deleteSelection(); }},
    };
#pragma GCC diagnostic pop
    // The table is a local array, so the address of an entry must not be kept beyond this
    // function.
    for (const CommandEntry& entry : table)
        commands_->add(entry);
    // The action can be fetched only now that its entry has been added. Its tooltip is read back
    // from it, so the text for the status bar stays the same as the one in the table.
    QAction* rebuild = commands_->action(Command::HertekenModel);
    rebuild->setStatusTip(rebuild->toolTip());
}

// Builds the menu bar from the actions in commands_. A menu shows the registered action itself and
// not a copy, so a change to its caption or enabled state shows wherever that action is used.
void MainWindow::createMenus()
{
    // Adds a menu with its items in the order given. The menu bar owns the new menu; the returned
    // pointer is for a caller that wants to add more, as is done for "Bestand".
    const auto menu = [this](const char* title, std::initializer_list<Command> items) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(title));
        for (Command id : items)
            m->addAction(commands_->action(id));
        return m;
    };
    // "Bestand" is filled in two parts because items are appended: first Nieuw and Open, then the
    // submenu, then the rest from Opslaan to Exit. Moving the submenu's creation below the loop
    // would put it under Exit.
    QMenu* file = menu("Bestand", {Command::Nieuw, Command::Open});
    QMenu* recent = file->addMenu(QStringLiteral("Open recent"));
    recent->setObjectName(QStringLiteral("bestanden1"));
    // A path chosen here goes to openRecentFile, which reports a file that no longer exists
    // instead of trying to open it.
    recentMenu_ = std::make_unique<RecentFilesMenu>(*recent, recentFiles_,
                                                    [this](const QString& path) { openRecentFile(path); });
    for (Command id : {Command::Opslaan, Command::OpslaanAls, Command::OpslaanAls2018, Command::ImportFloorPlan,
                       Command::PrintReport, Command::Exit})
        file->addAction(commands_->action(id));
    menu("Bewerk", {Command::Zoeken, Command::Sneltrap, Command::TekstInvoegen, Command::HertekenModel});
    menu("Instellingen", {Command::SettingsForm});
    menu("Extra", {Command::Help, Command::About});
}

// Builds the bar in three groups divided by separators: the drawing tools, the commands that work
// on a selection, and the two for viewing. It also sets the state in which the selection commands
// start.
void MainWindow::createToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("tools"));
    toolBar_->setMovable(false);
    // With pictures 16 pixels high, the fixed height of 29 leaves 13 pixels for margins and button
    // frames. Larger icons need a larger height here too.
    toolBar_->setFixedHeight(29);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar_->setIconSize(QSize(16, 16));
    for (Command id : {Command::PolygonArea, Command::RectangleArea, Command::PolygonStair, Command::RectangleStair,
                       Command::Connection, Command::ExitTool, Command::LabelTool, Command::QuickStairwell}) {
        toolBar_->addAction(commands_->action(id));
        // The drawing tools are also gathered in a list of their own, apart from the selection
        // commands, since the two groups are available at opposite times. The menu's TekstInvoegen
        // runs the same tool as LabelTool but is a separate action and is not in this list.
        toolActions_ << commands_->action(id);
    }
    toolBar_->addSeparator();
    for (Command id : {Command::RectanglesToPolygons, Command::Copy, Command::Move})
        toolBar_->addAction(commands_->action(id));
    // Has its own switch because a selection alone is not enough: showSelectionActions enables it
    // only when told that a rectangle area is involved.
    commands_->action(Command::RectanglesToPolygons)->setEnabled(false);
    // Copy and Move start disabled and wait for showSelectionActions to report a selection.
    enableSelectionCommands(false);
    toolBar_->addSeparator();
    toolBar_->addAction(commands_->action(Command::Zoom));
    toolBar_->addAction(commands_->action(Command::Over100));
}

// The calculation buttons run the commands of the keys T and R.
void MainWindow::connectCalculationButtons()
{
    // Going through the command, and not straight to results_, gives the button the same beep and
    // refusal as the key while a drawing tool runs.
    connect(calculation_->all_btn_all, &QPushButton::clicked, this, [this] { commands_->run(Command::ComputeAll); });
    connect(calculation_->een_btn_all, &QPushButton::clicked, this, [this] { commands_->run(Command::ComputeOne); });
}

// Switches Copy and Move together. copySelection and moveSelection turn them off before the engine
// command starts, so neither can be started again from its button in the middle of it.
// RectanglesToPolygons is not included, so callers that want it off must do that themselves.
void MainWindow::enableSelectionCommands(bool enabled)
{
    for (Command id : {Command::Copy, Command::Move})
        commands_->action(id)->setEnabled(enabled);
}

// Runs the command of a key pressed in the drawing window and returns true when the engine must
// not handle that key too. For example, D runs nextStep and gives true, while Delete runs
// deleteSelection and gives false, so the engine goes on to erase. The modifiers matter, since the
// table has both S for the first step and Ctrl+S for saving.
bool MainWindow::handleDrawingKey(int key, Qt::KeyboardModifiers modifiers)
{
    // While busy no command runs and the key is not vetoed. onKeyDown makes the same test, but
    // here it also covers other callers.
    if (busy_)
        return false;
    // The handler has already run when the comparison is made; the result decides only what the
    // engine does with the key afterwards.
    return commands_->runDrawingKey(key, modifiers) == EngineKey::Vetoed;
}

} // namespace ravelin
