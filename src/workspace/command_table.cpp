/*
 * Keeps each command's entry and its QAction under the same id, and leads keys to handlers along
 * two routes. Window keys become shortcuts of the action, so Qt triggers the handler; drawing keys
 * stay out of the action and are looked up by runDrawingKey. add fills both maps, and the other
 * methods only read them.
 */
#include "command_table.h"

#include <QAction>
#include <QIcon>

#include <stdexcept>

namespace ravelin {

namespace {

// The modifiers that tell keys apart; the keypad flag does not.
constexpr Qt::KeyboardModifiers kKeyModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

} // namespace

QAction* CommandTable::add(CommandEntry entry)
{
    // Checked across both scopes before the action is created, so a refused entry leaves the table
    // unchanged.
    for (const QKeySequence& key : entry.keys) {
        if (commandOfKey(key))
            throw std::logic_error("key bound twice: " + key.toString().toStdString());
    }
    auto* action = new QAction(entry.caption, owner_);
    if (!entry.objectName.isEmpty())
        action->setObjectName(entry.objectName);
    if (!entry.toolTip.isEmpty())
        action->setToolTip(entry.toolTip);
    if (!entry.icon.isEmpty())
        action->setIcon(QIcon(entry.icon));
    if (entry.scope == KeyScope::Window) {
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The lambda takes its own copy of the handler, because entry is moved into the map below.
    if (entry.handler)
        QObject::connect(action, &QAction::triggered, owner_, [handler = entry.handler] { handler(); });
    actions_[entry.id] = action;
    entries_[entry.id] = std::move(entry);
    return action;
}

QAction* CommandTable::action(Command id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandTable::run(Command id) const
{
    const auto found = entries_.find(id);
    if (found != entries_.end() && found->second.handler)
        found->second.handler();
}

std::optional<EngineKey> CommandTable::runDrawingKey(int key, Qt::KeyboardModifiers modifiers) const
{
    // Masking drops the keypad flag, so Ctrl with keypad 4 compares equal to Ctrl+4.
    const QKeySequence pressed(QKeyCombination(modifiers & kKeyModifiers, Qt::Key(key)));
    for (const auto& [id, entry] : entries_) {
        if (entry.scope != KeyScope::Drawing || !entry.keys.contains(pressed))
            continue;
        // A disabled action skips the handler, but the entry's engine value is returned all the
        // same, so a vetoed key stays vetoed.
        if (entry.handler && actions_.at(id)->isEnabled())
            entry.handler();
        return entry.engine;
    }
    return std::nullopt;
}

std::optional<Command> CommandTable::commandOfKey(const QKeySequence& key) const
{
    for (const auto& [id, entry] : entries_) {
        if (entry.keys.contains(key))
            return id;
    }
    return std::nullopt;
}

} // namespace ravelin
