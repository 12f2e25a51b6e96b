#pragma once

#include <memory>
#include <vector>

#include "mScript/DUtility/ICommand.h"

namespace DUtility {

// Commands run and taken back together; the undo stack holds one list per move.
class CommandList {
  public:
    static std::shared_ptr<CommandList> Init(std::shared_ptr<ICommand> firstCommand);
    static std::shared_ptr<CommandList> Init(const CommandList& otherList);

    CommandList& Append(std::shared_ptr<ICommand> newCommand);
    CommandList& Append(const CommandList& otherList);
    CommandList& ExecuteAll(bool CleanAfterExecute);
    // Newest first, then every command is cleaned; nothing when executed clean.
    CommandList& UnDoAll();
    void CleanAll();
    int GetCommandNum() const { return static_cast<int>(_commands.size()); }

  private:
    std::vector<std::shared_ptr<ICommand>> _commands;
    bool _undoable = true;
};

}  // namespace DUtility
