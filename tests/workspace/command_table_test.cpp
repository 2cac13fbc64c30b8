/*
 * Checks the two ways in which a command gets its key. A drawing key is looked up by
 * runDrawingKey, which runs the handler and returns what the engine does with the key, or nullopt
 * when no drawing command has it. A window key becomes the shortcut of the command's QAction
 * instead. Both kinds share one set of keys, so a key taken in one scope is refused in the other.
 */
#include "workspace/command_table.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QObject>

#include <stdexcept>

using namespace ravelin;

// Commands are written with designated initializers; GCC 12 warns about the
// fields they leave at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class CommandTableTest : public ::testing::Test {
protected:
    // Declared before the table, so that it is destroyed after it.
    QObject owner;
    CommandTable table{&owner};
    int runs = 0;

    void addDrawingKey(Command id, QKeySequence key, EngineKey engine)
    {
        table.add({.id = id, .keys = {key}, .scope = KeyScope::Drawing, .engine = engine, .handler = [this] { ++runs; }});
    }
};

TEST_F(CommandTableTest, ADrawingKeyRunsItsCommandAndTellsWhatTheEngineDoesWithIt)
{
    addDrawingKey(Command::FireArea, QKeySequence(Qt::Key_B), EngineKey::PassedOn);
    addDrawingKey(Command::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z), EngineKey::Vetoed);

    EXPECT_EQ(table.runDrawingKey(Qt::Key_B, Qt::NoModifier), EngineKey::PassedOn);
    // The keypad modifier is left out of the comparison: Ctrl with keypad still finds Ctrl+Z.
    EXPECT_EQ(table.runDrawingKey(Qt::Key_Z, Qt::ControlModifier | Qt::KeypadModifier), EngineKey::Vetoed);
    EXPECT_EQ(runs, 2);
    // Another modifier is another key.
    EXPECT_EQ(table.runDrawingKey(Qt::Key_B, Qt::ControlModifier), std::nullopt);
    EXPECT_EQ(table.runDrawingKey(Qt::Key_Z, Qt::NoModifier), std::nullopt);
    EXPECT_EQ(runs, 2);
}

TEST_F(CommandTableTest, ADisabledCommandKeepsItsKeyFromTheEngineButDoesNotRun)
{
    addDrawingKey(Command::Copy, QKeySequence(Qt::Key_C), EngineKey::Vetoed);
    table.action(Command::Copy)->setEnabled(false);
    // The answer stays Vetoed rather than nullopt, so the engine does not act on the key of a
    // command that is switched off.
    EXPECT_EQ(table.runDrawingKey(Qt::Key_C, Qt::NoModifier), EngineKey::Vetoed);
    EXPECT_EQ(runs, 0);
}

TEST_F(CommandTableTest, AWindowKeyIsTheActionsShortcutAndNoDrawingKey)
{
    QAction* save = table.add({.id = Command::Opslaan, .caption = "Opslaan", .keys = {QKeySequence(Qt::CTRL | Qt::Key_S)},
                               .handler = [this] { ++runs; }});
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(save->text(), QStringLiteral("Opslaan"));
    EXPECT_EQ(table.runDrawingKey(Qt::Key_S, Qt::ControlModifier), std::nullopt);
    save->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandTableTest, AKeyCanBeBoundOnlyOnce)
{
    addDrawingKey(Command::Zoeken, QKeySequence(Qt::CTRL | Qt::Key_F), EngineKey::Vetoed);
    // No scope is given, so this is a window key, yet it collides with the drawing key above.
    EXPECT_THROW(table.add({.id = Command::SettingsForm, .keys = {QKeySequence(Qt::CTRL | Qt::Key_F)}}),
                 std::logic_error);
    // The refused command has not taken the key over.
    EXPECT_EQ(table.commandOfKey(QKeySequence(Qt::CTRL | Qt::Key_F)), Command::Zoeken);
}

} // namespace
