#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A card of the gallery built from layered sprites; it shows its back whenever it faces away.
class DemoCard : public engine::Component {
  public:
    // rank 1..13, suit one of "heart", "diamond", "club", "spade"; baseOrder spaces the layers.
    void Build(int rank, const std::string& suit, int baseOrder);
    bool facingCamera() const;

  protected:
    void LateUpdate() override;

  private:
    engine::Ref<engine::GameObject> _front, _back;
};
