#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

class LevelManager;
class LevelUIManager;

// One exit condition of a tutorial state, polled every frame while its state is current.
class TutorialTransition : public std::enable_shared_from_this<TutorialTransition> {
  public:
    virtual ~TutorialTransition() = default;

    engine::Ref<LevelManager> LevelManagerRef;

    // Kinds that wait for an event subscribe here; the base keeps the table.
    virtual void Init(LevelManager* levelManager);
    virtual bool Check() = 0;
    // Clears what was collected.
    virtual void Reset() {}
    virtual void Read(const nlohmann::json& fields);

  protected:
    LevelManager* Table() const { return LevelManagerRef.get(); }
    LevelUIManager* Display() const;
};
