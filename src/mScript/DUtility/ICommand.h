#pragma once

namespace DUtility {

// An action on the table that can run, be taken back, and let go of what it kept for that.
class ICommand {
  public:
    virtual ~ICommand() = default;
    // cleanAfterExecute: the command will never be undone, so it keeps nothing for it.
    virtual void Execute(bool cleanAfterExecute) = 0;
    virtual void Undo() = 0;
    virtual void Clean() = 0;
};

}  // namespace DUtility
