/*
 * Builds the test-purchase question from a template, fills in its title and price, and passes the
 * player's choice to the store as true or false. Neither answer closes the window here; whoever
 * called Open holds the returned root.
 */
#include "platform/store/StoreConfirmWindow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "platform/store/Store.h"

namespace platform {

// Dollars get a prefix without a space, other currencies their code and a space: 4.5 gives
// "US$4.50" for USD and "EUR 4.50" for EUR.
std::string StoreConfirmWindow::PriceText(double price, const std::string& currency) {
    return (currency == "USD" ? std::string("US$") : currency + " ") + fmt::format("{:.2f}", price);
}

engine::GameObject* StoreConfirmWindow::Open(const std::string& title, double price,
                                             const std::string& currency) {
    engine::GameObject* root = engine::Templates::Instantiate(kTemplate);
    if (root == nullptr) {
        engine::Log::Error("Store confirmation window missing: " + std::string(kTemplate));
        return nullptr;
    }
    // Keeps the open question alive when another scene loads.
    engine::GameObject::DontDestroyOnLoad(root);
    // Without this component the root is still returned, with the template's own texts.
    if (auto* w = root->GetComponentInChildren<StoreConfirmWindow>(true)) {
        if (engine::Text* t = w->Title.get()) t->SetText(engine::Localization::Get(title));
        if (engine::Text* p = w->Price.get()) p->SetText(PriceText(price, currency));
    }
    return root;
}

void StoreConfirmWindow::Buy() {
    Store::AnswerConfirmation(true);
}

void StoreConfirmWindow::Cancel() {
    Store::AnswerConfirmation(false);
}

}  // namespace platform

VI_TEMPLATE_COMPONENT(platform::StoreConfirmWindow, f.Ref("Title", &platform::StoreConfirmWindow::Title);
                      f.Ref("Price", &platform::StoreConfirmWindow::Price);
                      f.Method("Buy", &platform::StoreConfirmWindow::Buy);
                      f.Method("Cancel", &platform::StoreConfirmWindow::Cancel););
