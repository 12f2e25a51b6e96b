#pragma once

#include <string>

#include "engine/core/Component.h"

// The Atlantis mode's menu and article collection.
class AtlantisMananger : public engine::Component {
  public:
    static AtlantisMananger* Instance;

    // The sprite of an article (1-based); empty when it has none.
    std::string GetArticleSprite(int article) const;

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
