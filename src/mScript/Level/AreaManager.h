#pragma once

#include <string>

#include "engine/core/Component.h"

// The island screen controller; so far it opens the area's island information.
class AreaManager : public engine::Component {
  public:
    // Null outside island scenes.
    static AreaManager* Instance;
    // The island information in use: the first of the area's bundles that is available.
    std::string islandInfoBundle;
    std::string islandInfo;

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
