#pragma once

#include <string>

#include "engine/core/Component.h"

// The Atlantis mode's menu and article collection.
class AtlantisMananger : public engine::Component {
  public:
    static AtlantisMananger* Instance;

    // The sprite of an article (1-based); empty when it has none.
    std::string GetArticleSprite(int article) const;

    // The menu comes with its own issue; for now showing it is only counted.
    void Show();
    // Opens the menu; without one it only logs.
    static void ShowMenu();
    static int shownCount() { return s_shown; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline int s_shown = 0;
};
