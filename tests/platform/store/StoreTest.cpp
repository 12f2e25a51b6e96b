/*
 * Drives the simulated store through scripted outcomes, refusals, hangs, vanished buttons,
 * restarts and its settings. A typical purchase test attaches a Probe to a new button, orders
 * through Store::Purchase and advances time past the answer, which comes back through the button's
 * events. Orders are observed in memory through Store::Orders and on disk through the order log,
 * which is what carries them over a restart. A paid order stays Confirmed until a button or
 * listener takes it or the ledger already knows it, and then becomes Consumed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/store/Store.h"
#include "platform/store/StoreButton.h"
#include "tests/support/Harness.h"

namespace {

using platform::PurchaseFailureReason;
using platform::Store;
using State = Store::OrderState;

// A headless store on its own thread, answering 1 s after an order.
class StoreTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::StandIns::Ensure();
        Script({});
    }

    // A scripted outcome goes before `then`: Script({Cancel}) makes the next order fail although
    // `then` is Confirm. With an empty script, as in SetUp, `then` decides. The settings are
    // replaced as a whole, so fields not set here return to their defaults.
    static void Script(std::vector<Store::Outcome> script, Store::Outcome then = Store::Outcome::Confirm) {
        Store::Settings s;
        s.answerSeconds = 1.0f;
        s.script = std::move(script);
        s.outcome = then;
        Store::SetSettings(s);
    }

    // A button that records what reaches it.
    struct Probe {
        platform::StoreButton* button = nullptr;
        std::vector<std::string> confirmed;  // order ids
        std::vector<PurchaseFailureReason> failed;
    };
    // The handlers keep a reference to p, so the probe must live for as long as its button can
    // still raise events.
    static void Attach(Probe& p, const std::string& product = "coinbag_1") {
        p.button = engine::GameObject::Create("Buy")->AddComponent<platform::StoreButton>();
        p.button->productId = product;
        p.button->onPurchaseComplete.Add(p.button, [&p](platform::ConfirmedOrder o) {
            p.confirmed.push_back(o.product.orderId);
            EXPECT_FALSE(o.product.transactionID.empty());
        });
        p.button->onPurchaseFailed.Add(p.button,
                                       [&p](platform::FailedOrder o) { p.failed.push_back(o.reason); });
    }

    // ADD_FAILURE marks the test as failed but doesn't end it, so a state must still be returned.
    // Failed also makes the callers' comparisons with Confirmed or Consumed fail.
    static State StateOf(const std::string& orderId) {
        for (const auto& o : Store::Orders())
            if (o.orderId == orderId) return o.state;
        ADD_FAILURE() << "no such order";
        return State::Failed;
    }
    static std::vector<State> States() {
        std::vector<State> out;
        for (const auto& o : Store::Orders())
            out.push_back(o.state);
        return out;
    }
    // What the order log on disk says.
    std::vector<std::string> LoggedStates() const {
        // An unreadable or malformed log gives an empty list, which can't equal the non-empty
        // lists the tests expect.
        std::string text;
        nlohmann::json j;
        std::vector<std::string> out;
        if (!engine::Files::ReadAllText(Store::OrderLogPath(), text) || !engine::Json::TryParse(text, j))
            return out;
        // If "orders" is missing from the object, j["orders"] is null and the loop runs zero
        // times.
        for (const auto& o : j["orders"])
            out.push_back(o["state"].get<std::string>());
        return out;
    }

    static void Restart() {
        // The config is copied before Shutdown so that the new engine starts with the same one.
        // Paths are left alone, so the next run finds the order log and settings file of the
        // previous one; the static resets of TearDown aren't called here either.
        const engine::EngineConfig config = engine::Engine::config();
        engine::Engine::Shutdown();
        engine::Engine::Init(config);
    }
};

TEST_F(StoreTest, EachScriptedOutcomeReachesTheButtonOnceAfterTheDelay) {
    struct Case {
        Store::Outcome outcome;
        bool confirmed;
        PurchaseFailureReason reason;
        State state;
    };
    // The reason in the Confirm row is a filler, since reasons are compared only for failures.
    const Case cases[] = {
        {Store::Outcome::Confirm, true, PurchaseFailureReason::Unknown, State::Consumed},
        {Store::Outcome::Cancel, false, PurchaseFailureReason::UserCancelled, State::Failed},
        {Store::Outcome::Declined, false, PurchaseFailureReason::PaymentDeclined, State::Failed},
        {Store::Outcome::Unavailable, false, PurchaseFailureReason::ProductUnavailable, State::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::StoreOutcomeName(c.outcome));
        Script({c.outcome});
        Probe p;
        Attach(p);
        ASSERT_TRUE(Store::Purchase("coinbag_1", p.button));
        // 0.9 s stays short of the 1 s answer time, and the 0.3 s below brings the total to about
        // 1.2 s, which leaves room for whole frames and the delivery.
        Advance(0.9);
        EXPECT_TRUE(p.confirmed.empty() && p.failed.empty()) << "answered before the delay";
        Advance(0.3);
        EXPECT_EQ(p.confirmed.size(), c.confirmed ? 1u : 0u);
        // ASSERT rather than EXPECT, because failed[0] is read next and mustn't be reached with an
        // empty list.
        ASSERT_EQ(p.failed.size(), c.confirmed ? 0u : 1u);
        if (!c.confirmed) {
            EXPECT_EQ(p.failed[0], c.reason);
        }
        // A further second gives a repeated delivery the time to show up in the total.
        Advance(1.0);
        EXPECT_EQ(p.confirmed.size() + p.failed.size(), 1u) << "an order reaches its button once";
        EXPECT_EQ(States().back(), c.state);
        EXPECT_FALSE(Store::HasOpenOrder());
        // The handlers refer to p, which ends with this pass of the loop, so the button is
        // destroyed and a frame is run first.
        engine::GameObject::Destroy(p.button->gameObject());
        Step();
    }
    // The log keeps the orders of all four passes, oldest first; calling Script between them
    // doesn't clear it.
    EXPECT_EQ(LoggedStates(), (std::vector<std::string>{"consumed", "failed", "failed", "failed"}));
}

TEST_F(StoreTest, OfflineOrUnknownProductsAndASecondOrderWhileOneIsOpenAreRefused) {
    Probe p;
    Attach(p);
    platform::PlatformSettings::SetNetworkReachable(false);
    EXPECT_FALSE(Store::Purchase("coinbag_1", p.button));
    platform::PlatformSettings::SetNetworkReachable(true);
    EXPECT_FALSE(Store::Purchase("no_such_product", p.button));
    // A refused Purchase returns false and also reports its reason through the button's failure
    // event. The frames give both reasons time to arrive.
    StepFrames(3);
    EXPECT_EQ(p.failed, (std::vector<PurchaseFailureReason>{PurchaseFailureReason::PurchasingUnavailable,
                                                            PurchaseFailureReason::ProductUnavailable}));
    EXPECT_TRUE(Store::Orders().empty()) << "refused orders never reach the store";

    ASSERT_TRUE(Store::Purchase("coinbag_1", p.button));
    // Refused although it is for another product: one open order blocks the whole store. The open
    // order isn't disturbed and is confirmed below.
    EXPECT_FALSE(Store::Purchase("coinbag_2", p.button));
    Advance(1.5);
    EXPECT_EQ(p.confirmed.size(), 1u);
    // failed still holds the two reasons from above, so back() picks out the new one.
    EXPECT_EQ(p.failed.back(), PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_EQ(Store::Orders().size(), 1u);
}

TEST_F(StoreTest, AHangNeverAnswersAndKeepsLaterOrdersOutUntilTheNextStart) {
    Script({Store::Outcome::Hang});
    Probe p;
    Attach(p);
    ASSERT_TRUE(Store::Purchase("coinbag_1", p.button));
    // Thirty times the answer time, so silence here means no answer is coming rather than a slow
    // one.
    Advance(30.0);
    EXPECT_TRUE(p.confirmed.empty() && p.failed.empty());
    EXPECT_TRUE(Store::HasOpenOrder());
    EXPECT_FALSE(Store::Purchase("coinbag_1", p.button));

    // The store never charged it: the next start gives it up.
    Restart();
    EXPECT_FALSE(Store::HasOpenOrder());
    EXPECT_EQ(LoggedStates(), (std::vector<std::string>{"failed"}));
}

TEST_F(StoreTest, APaidOrderWhoseButtonIsGoneWaitsForTheNextButtonOfItsProduct) {
    Probe first;
    Attach(first);
    ASSERT_TRUE(Store::Purchase("coinbag_1", first.button));
    // The button goes before the answer is due, so the payment succeeds with nothing to receive
    // it. The order must then rest at Confirmed: Failed would lose a paid purchase, and Consumed
    // would claim a delivery that never took place.
    engine::GameObject::Destroy(first.button->gameObject());
    Advance(2.0);
    ASSERT_EQ(States(), (std::vector<State>{State::Confirmed}));

    Probe other, next;
    // This button sells another product and must hear nothing, which shows that a waiting order is
    // matched by product id.
    Attach(other, "coinbag_2");
    Attach(next);
    Step();
    Store::DeliverPending();
    // The second call must not hand the same order out again; next hears of it once.
    Store::DeliverPending();
    Step();
    EXPECT_TRUE(other.confirmed.empty());
    EXPECT_EQ(next.confirmed.size(), 1u);
    EXPECT_EQ(States(), (std::vector<State>{State::Consumed}));
}

TEST_F(StoreTest, AfterARestartAPaidOrderGoesToTheListenerUnlessTheLedgerGrantedItBefore) {
    Probe p;
    Attach(p);
    ASSERT_TRUE(Store::Purchase("coinbag_1", p.button));
    Advance(1.0);  // the store has confirmed it; the game loop has not run the answer yet
    // The confirmation is on disk before the game has handled it, and that is what lets the
    // purchase survive the restart below.
    ASSERT_EQ(LoggedStates(), (std::vector<std::string>{"confirmed"}));
    const std::string orderId = Store::Orders()[0].orderId;
    Restart();

    // These are locals of the test, so they outlive both restarts and play the part of a saved
    // game that remembers its grants.
    std::set<std::string> granted;
    std::vector<std::string> heard;
    auto* owner = engine::GameObject::Create("Listener");
    // The first function asks whether an order was granted, the second records a grant. Because
    // recording comes before consuming, a stop between the two leaves a confirmed order that the
    // ledger recognises, not one that is granted twice.
    Store::SetLedger({[&](const std::string& id) { return granted.contains(id); },
                      [&](const std::string& id) {
                          // Recorded before the store consumes it.
                          EXPECT_EQ(StateOf(id), State::Confirmed);
                          granted.insert(id);
                      }});
    Store::SetPurchaseListener(owner, [&](const platform::Product& product) {
        heard.push_back(product.definition.id);
        EXPECT_EQ(product.orderId, orderId);
    });
    Store::DeliverPending();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"coinbag_1"}));
    EXPECT_EQ(StateOf(orderId), State::Consumed);

    // The same order confirmed again (the grant was saved, the consume lost): consumed without a grant.
    engine::Files::WriteAllText(
        Store::OrderLogPath(),
        R"({"orders": [{"orderId": ")" + orderId +
            R"(", "transactionId": "t", "productId": "coinbag_1", "state": "confirmed"}]})");
    Restart();
    owner = engine::GameObject::Create("Listener");
    // The recording function is left null: this order is already in the ledger, so there is no new
    // grant to record.
    Store::SetLedger({[&](const std::string& id) { return granted.contains(id); }, nullptr});
    Store::SetPurchaseListener(owner, [&](const platform::Product&) { heard.push_back("again"); });
    Store::DeliverPending();
    Step();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(StateOf(orderId), State::Consumed);
}

TEST_F(StoreTest, SettingsComeFromTheStoreGroupAndBadValuesKeepTheDefaults) {
    // This is the content of the "store" group alone; in the settings file below the same fields
    // sit inside "store".
    nlohmann::json j =
        nlohmann::json::parse(R"({"available": false, "answerSeconds": 2.5, "outcome": "declined",
        "script": ["hang", "cancel"], "askToConfirm": false,
        "products": [{"id": "p1", "price": 1.5, "title": "One"}]})");
    Store::Settings s;
    EXPECT_TRUE(Store::ReadSettings(j, s));
    EXPECT_FALSE(s.available);
    EXPECT_EQ(s.answerSeconds, 2.5f);
    EXPECT_EQ(s.outcome, Store::Outcome::Declined);
    EXPECT_EQ(s.script, (std::vector<Store::Outcome>{Store::Outcome::Hang, Store::Outcome::Cancel}));
    EXPECT_FALSE(s.askToConfirm);
    ASSERT_EQ(s.products.size(), 1u);
    EXPECT_EQ(s.products[0].price, 1.5);

    Store::Settings d;
    // A bad value makes the result false, but the fields stay usable. answerSeconds of -1 falls
    // back to the default 1.0 and isn't clamped to 0, unlike the negative delays of the SDK
    // settings.
    EXPECT_FALSE(
        Store::ReadSettings(nlohmann::json::parse(R"({"outcome": "maybe", "answerSeconds": -1})"), d));
    EXPECT_EQ(d.outcome, Store::Outcome::Confirm);
    EXPECT_EQ(d.answerSeconds, 1.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "store.outcome"));

    // The file in the persistent folder is read at start.
    engine::Files::WriteAllText(DataFile("platform_settings.json"), R"({"store": {"outcome": "cancel"}})");
    // Writing the file changes nothing in the running store; the restart makes it read the new
    // outcome.
    Restart();
    EXPECT_EQ(Store::settings().outcome, Store::Outcome::Cancel);
    EXPECT_NE(Store::GetProduct("coinbag_1"), nullptr) << "without products of its own it sells the catalog";
}

}  // namespace
