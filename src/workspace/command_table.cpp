#include "command_table.h"

#include <QAction>

#include <stdexcept>

namespace ravelin {

namespace {

// The modifiers that tell keys apart; the keypad flag does not.
constexpr Qt::KeyboardModifiers kKeyModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

} // namespace

QAction* CommandTable::add(CommandSpec spec)
{
    for (const QKeySequence& key : spec.keys) {
        if (commandOfKey(key))
            throw std::logic_error("key bound twice: " + key.toString().toStdString());
    }
    auto* action = new QAction(spec.caption, owner_);
    if (!spec.objectName.isEmpty())
        action->setObjectName(spec.objectName);
    if (!spec.toolTip.isEmpty())
        action->setToolTip(spec.toolTip);
    if (spec.scope == KeyScope::Window) {
        action->setShortcuts(spec.keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (spec.handler)
        QObject::connect(action, &QAction::triggered, owner_, [handler = spec.handler] { handler(); });
    actions_[spec.id] = action;
    specs_[spec.id] = std::move(spec);
    return action;
}

QAction* CommandTable::action(Command id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandTable::run(Command id) const
{
    const auto found = specs_.find(id);
    if (found != specs_.end() && found->second.handler)
        found->second.handler();
}

std::optional<EngineKey> CommandTable::runDrawingKey(int key, Qt::KeyboardModifiers modifiers) const
{
    const QKeySequence pressed(QKeyCombination(modifiers & kKeyModifiers, Qt::Key(key)));
    for (const auto& [id, spec] : specs_) {
        if (spec.scope != KeyScope::Drawing || !spec.keys.contains(pressed))
            continue;
        if (spec.handler && actions_.at(id)->isEnabled())
            spec.handler();
        return spec.engine;
    }
    return std::nullopt;
}

std::optional<Command> CommandTable::commandOfKey(const QKeySequence& key) const
{
    for (const auto& [id, spec] : specs_) {
        if (spec.keys.contains(key))
            return id;
    }
    return std::nullopt;
}

} // namespace ravelin
