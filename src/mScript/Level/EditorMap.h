#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Authoring tool: while working, each click puts the next button marker under the pointer; once
// all are placed the next click logs their positions. Order() places them back from `text`.
class EditorMap : public engine::Component {
  public:
    bool isWorking = false;
    engine::Ref<engine::GameObject> Levels;
    int index = 1;
    std::string text;

    void Order();
    // The positions of markers 1 .. index - 1, each "(x, y, z)" followed by "/".
    std::string Positions() const;

  protected:
    void Update() override;
};
