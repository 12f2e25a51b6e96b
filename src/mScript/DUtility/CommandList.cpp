/*
 * Runs a group of commands as one step and takes them back in reverse. Append adds to the end,
 * ExecuteAll runs from the oldest on, and UnDoAll finishes by calling CleanAll. A list built from
 * another shares its command objects through the pointers and does not duplicate them.
 */
#include "mScript/DUtility/CommandList.h"

namespace DUtility {

std::shared_ptr<CommandList> CommandList::Init(std::shared_ptr<ICommand> firstCommand) {
    auto list = std::make_shared<CommandList>();
    list->Append(std::move(firstCommand));
    return list;
}

std::shared_ptr<CommandList> CommandList::Init(const CommandList& otherList) {
    auto list = std::make_shared<CommandList>();
    list->Append(otherList);
    return list;
}

CommandList& CommandList::Append(std::shared_ptr<ICommand> newCommand) {
    // A null command is dropped here, so the loops can call each entry without a test.
    if (newCommand) _commands.push_back(std::move(newCommand));
    return *this;
}

CommandList& CommandList::Append(const CommandList& otherList) {
    for (const auto& command : otherList._commands)
        _commands.push_back(command);
    return *this;
}

CommandList& CommandList::ExecuteAll(bool CleanAfterExecute) {
    // Nothing sets the flag back, so one clean run turns UnDoAll into a no-op for this list from
    // then on.
    if (CleanAfterExecute) _undoable = false;
    // A copy: a command may start a move that clears the undo stack holding this list.
    const auto commands = _commands;
    for (const auto& command : commands)
        command->Execute(CleanAfterExecute);
    return *this;
}

CommandList& CommandList::UnDoAll() {
    if (!_undoable) return *this;
    const auto commands = _commands;
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->Undo();
    CleanAll();
    return *this;
}

// Cleaned commands stay in the list, so GetCommandNum does not change.
void CommandList::CleanAll() {
    const auto commands = _commands;
    for (const auto& command : commands)
        command->Clean();
}

}  // namespace DUtility
