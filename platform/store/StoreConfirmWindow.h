#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace platform {

// The window's test-purchase question: what is bought, for how much, and two answers.
class StoreConfirmWindow : public engine::Component {
  public:
    static constexpr const char* kTemplate = "Store - Confirm";

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Price;

    // Made over every canvas; null when the template is missing.
    static engine::GameObject* Open(const std::string& title, double price, const std::string& currency);

    void Buy();
    void Cancel();

    static std::string PriceText(double price, const std::string& currency);
};

}  // namespace platform
