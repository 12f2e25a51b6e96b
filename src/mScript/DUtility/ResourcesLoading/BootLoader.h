#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Opens the bundles the whole run needs and creates the long-lived objects of its own bundle,
// one every 0.1 s.
class BootLoader : public engine::Component {
  public:
    std::shared_ptr<engine::AssetBundle> _bundle;
    std::string BundleName;

    // What the bundle's templates made, in order.
    const std::vector<engine::Ref<engine::GameObject>>& Created() const { return _created; }
    bool Finished() const { return _finished; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine CreateObjects();

    std::vector<engine::Ref<engine::GameObject>> _created;
    bool _finished = false;
};
