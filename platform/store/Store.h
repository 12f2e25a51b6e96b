#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/store/ProductCatalog.h"
#include "platform/store/StoreTypes.h"

namespace engine {
class Object;
}

namespace platform {

class StoreButton;

// The stand-in of the phone's store. One store thread takes one order at a time: it answers after
// the scripted delay and posts the answer to the game loop, once per order, to the button that
// started it. Paid orders stay pending in the order log ("StoreOrders.json" in the persistent
// folder) until the game has granted and saved them and consumes them; a pending order whose
// button is gone is delivered again at the next store window or start. Every call but the
// thread's own runs on the game thread.
//
// Behaviour comes from the "store" group of the platform settings file:
//   "store": {"available": true, "answerSeconds": 1.0, "outcome": "confirm",
//             "script": ["confirm", "cancel"], "askToConfirm": true, "products": [...]}
// outcome is one of confirm, cancel, declined, unavailable, hang (never answers); script gives the
// outcomes of the next orders in turn, then outcome holds. In the window a test purchase is first
// confirmed by the player (askToConfirm); headless the script decides.
class Store {
  public:
    enum class Outcome { Confirm, Cancel, Declined, Unavailable, Hang };
    struct Settings {
        bool available = true;
        float answerSeconds = 1.0f;
        Outcome outcome = Outcome::Confirm;
        std::vector<Outcome> script;
        bool askToConfirm = true;
        // Empty: the store sells the game's product catalog.
        std::vector<ProductDefinition> products;
    };
    enum class OrderState { Open, Confirmed, Consumed, Failed };
    struct OrderRecord {
        std::string orderId;
        std::string transactionId;
        std::string productId;
        OrderState state = OrderState::Open;
    };
    // What the game keeps of granted orders: whether an order was granted before, and recording one
    // (saved before the store may consume it).
    struct Ledger {
        std::function<bool(const std::string& orderId)> granted;
        std::function<void(const std::string& orderId)> record;
    };

    // The platform layer's start and stop (an engine module): reads the settings and the order log;
    // at stop the thread is joined and orders still open are given up.
    static void Install();
    static void Shutdown();

    // Starts an order for the button. False, with the failure posted to the button, when the store
    // is unavailable, the product unknown, or another order is still open.
    static bool Purchase(const std::string& productId, StoreButton* requester);
    // The game granted and saved it: the store marks it consumed.
    static void Consume(const std::string& orderId);
    // Hands every paid, unconsumed order to a live button of its product, else to the purchase
    // listener; without either it stays pending.
    static void DeliverPending();

    static void Register(StoreButton* button);
    static void Unregister(StoreButton* button);
    // Receives pending orders no button takes (at start, usually). Dropped with its owner.
    static void SetPurchaseListener(const engine::Object* owner,
                                    std::function<void(const Product&)> listener);
    static void SetLedger(Ledger ledger);
    // How answers reach the game loop (the game's delayed-call inbox); GameLoop::Post until set.
    static void SetPoster(std::function<void(std::function<void()>)> poster);

    static const ProductDefinition* GetProduct(const std::string& id);
    static const ProductCatalog& catalog();
    static bool HasOpenOrder();
    static std::vector<OrderRecord> Orders();
    static std::string OrderLogPath();

    static Settings settings();
    static void SetSettings(Settings s);
    static bool ReadSettings(const nlohmann::json& group, Settings& out);

    // The test-purchase confirmation of the window: the player's answer.
    static void AnswerConfirmation(bool buy);
    static bool AwaitingConfirmation();

    // Headless: the store's clock follows the engine; a frame waits until what is due has run.
    static void FrameStep();
};

std::string StoreOutcomeName(Store::Outcome outcome);

}  // namespace platform
