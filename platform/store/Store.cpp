/*
 * Simulates a shop whose paid orders survive a restart. Purchase runs on the game thread, adds an
 * open order and has the store thread answer it after a delay; Answer saves the new state and
 * posts the result back, where Hand grants the product, records the grant and has the order
 * consumed. Paid orders that nobody took stay confirmed, and DeliverPending offers them again.
 * Shared holds what both threads touch and needs its lock; Game belongs to the game thread and has
 * none. Install comes before any purchase, and Shutdown stops the thread before it clears the
 * orders.
 */
#include "platform/store/Store.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <queue>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"
#include "platform/store/StoreButton.h"
#include "platform/store/StoreConfirmWindow.h"

namespace platform {

namespace {

constexpr const char* kLogFile = "StoreOrders.json";

const char* StateName(Store::OrderState s) {
    switch (s) {
        case Store::OrderState::Open:
            return "open";
        case Store::OrderState::Confirmed:
            return "confirmed";
        case Store::OrderState::Consumed:
            return "consumed";
        case Store::OrderState::Failed:
            break;
    }
    return "failed";
}

// Compares with StateName itself, so writing and reading the log use the same words. A new state
// must be added to this list too; on false the output is left untouched.
bool StateFromName(const std::string& name, Store::OrderState& out) {
    for (auto s : {Store::OrderState::Open, Store::OrderState::Confirmed, Store::OrderState::Consumed,
                   Store::OrderState::Failed}) {
        if (name == StateName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

bool OutcomeFromName(const std::string& name, Store::Outcome& out) {
    for (auto o : {Store::Outcome::Confirm, Store::Outcome::Cancel, Store::Outcome::Declined,
                   Store::Outcome::Unavailable, Store::Outcome::Hang}) {
        if (name == StoreOutcomeName(o)) {
            out = o;
            return true;
        }
    }
    return false;
}

// ---- the store thread and what it shares with the game thread ----

struct Task {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::function<void()> fn;
};
// A std::priority_queue puts the largest element on top, so the comparison is reversed to bring
// the earliest task first. Two tasks due at 2.0 with seq 4 and 5 run as 4, then 5.
struct Later {
    bool operator()(const Task& a, const Task& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::priority_queue<Task, std::vector<Task>, Later> tasks;
    std::thread thread;
    std::thread::id id;
    bool started = false;
    bool stopping = false;
    // True while a task runs outside the lock. FrameStep needs it, since a queue with nothing due
    // does not mean the work is finished.
    bool busy = false;
    std::uint64_t seq = 0;
    // True in headless runs: time is then the frame time set by FrameStep, otherwise the steady
    // clock counted from wallStart.
    bool engineClock = true;
    double engineNow = 0.0;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
    // The order log, as the store keeps it.
    std::vector<Store::OrderRecord> orders;
    std::string logPath;
    std::function<void(std::function<void()>)> poster;
};

Shared& S() {
    static Shared* s = new Shared();
    return *s;
}

// The Locked suffix on these helpers means that the caller already holds Shared::lock; they don't
// take it themselves.
double NowLocked(const Shared& s) {
    if (s.engineClock) return s.engineNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.wallStart).count();
}

bool DueLocked(const Shared& s) {
    return !s.tasks.empty() && s.tasks.top().due <= NowLocked(s);
}

// The pointer leads into the order list and is valid only while the lock is held, because Purchase
// may add an order and move the list.
Store::OrderRecord* FindLocked(Shared& s, const std::string& orderId) {
    for (auto& o : s.orders) {
        if (o.orderId == orderId) return &o;
    }
    return nullptr;
}

std::string LogTextLocked(const Shared& s) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& o : s.orders)
        list.push_back({{"orderId", o.orderId},
                        {"transactionId", o.transactionId},
                        {"productId", o.productId},
                        {"state", StateName(o.state)}});
    return engine::Json::Dump(nlohmann::json{{"orders", list}}, 1);
}

// An empty path, as after Shutdown, means there is nowhere to write. Callers release the lock
// first, so Orders and HasOpenOrder do not wait for the disk.
void WriteLog(const std::string& path, const std::string& text) {
    if (path.empty()) return;
    if (!engine::Files::WriteAllText(path, text)) engine::Log::Warning("Store order log not written");
}

void Loop() {
    Shared& s = S();
    std::unique_lock g(s.lock);
    while (!s.stopping) {
        if (DueLocked(s)) {
            Task t = s.tasks.top();
            s.tasks.pop();
            s.busy = true;
            g.unlock();
            // The task runs unlocked because it may take the same lock itself.
            t.fn();
            t.fn = nullptr;
            g.lock();
            s.busy = false;
            s.idle.notify_all();
            continue;
        }
        s.idle.notify_all();
        // With the steady clock the thread sleeps until the next due time. With the engine clock
        // no deadline is known, so it sleeps until FrameStep, PostTask or StopThread wakes it.
        if (!s.tasks.empty() && !s.engineClock) {
            const auto at = s.wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(s.tasks.top().due));
            s.wake.wait_until(g, at);
        } else {
            s.wake.wait(g);
        }
    }
    s.busy = false;
    s.idle.notify_all();
}

void PostTask(double delay, std::function<void()> fn) {
    Shared& s = S();
    std::lock_guard g(s.lock);
    if (s.stopping) return;
    if (!s.started) {
        s.started = true;
        s.thread = std::thread(Loop);
        s.id = s.thread.get_id();
    }
    // Posted at 10.0 with a delay of 0.5, the task is due at 10.5; a negative delay counts as 0.
    s.tasks.push({NowLocked(s) + (delay > 0.0 ? delay : 0.0), ++s.seq, std::move(fn)});
    s.wake.notify_all();
}

// From the store thread to the game loop.
void PostToGame(std::function<void()> fn) {
    std::function<void(std::function<void()>)> poster;
    {
        // Copied and then called unlocked, so a poster may call back into the store without a
        // deadlock.
        std::lock_guard g(S().lock);
        poster = S().poster;
    }
    if (poster)
        poster(std::move(fn));
    else
        GameLoop::Post(std::move(fn));
}

void StopThread() {
    Shared& s = S();
    std::thread joining;
    {
        std::lock_guard g(s.lock);
        if (!s.started) return;
        s.stopping = true;
        s.wake.notify_all();
        s.idle.notify_all();
        // Moved out so that the join happens without the lock, which Loop needs in order to leave.
        joining = std::move(s.thread);
    }
    if (joining.joinable() && joining.get_id() != std::this_thread::get_id()) joining.join();
    std::lock_guard g(s.lock);
    // Answers not given yet are dropped: their orders stay open in the log.
    s.tasks = {};
    s.started = false;
    s.stopping = false;
}

// ---- the game thread's side ----

struct Game {
    bool installed = false;
    Store::Settings settings;
    std::size_t scriptIndex = 0;
    ProductCatalog catalog;
    std::map<std::string, engine::Ref<StoreButton>> receivers;
    std::vector<engine::Ref<StoreButton>> buttons;
    // Orders handed to the game (delivered or answered) in this run: each once.
    std::set<std::string> handed;
    engine::InstanceId listenerOwner = 0;
    std::function<void(const Product&)> listener;
    Store::Ledger ledger;
    std::string confirming;  // the order the confirmation window asks about
    engine::Ref<engine::GameObject> confirmWindow;
    engine::Engine::PhaseHandlerId frameHandler = 0;
};

Game& G() {
    static Game* g = new Game();
    return *g;
}

std::string RandomToken(const char* prefix, int digits) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char kHex[] = "0123456789abcdef";
    std::string out = prefix;
    for (int i = 0; i < digits; ++i)
        out.push_back(kHex[rng() % 16]);
    return out;
}

// An id the catalog does not know still gives a definition carrying that id, so a failure for an
// unknown product can name it.
ProductDefinition DefinitionOf(const std::string& productId) {
    if (const ProductDefinition* d = Store::GetProduct(productId)) return *d;
    ProductDefinition d;
    d.id = productId;
    return d;
}

// Also used for refusals, whose order ids were not entered in the log. The receiver is taken out
// before the button is called; if the button no longer exists, the failure is only logged.
void Fail(const std::string& orderId, const std::string& productId, PurchaseFailureReason reason) {
    Game& game = G();
    game.handed.insert(orderId);
    engine::Ref<StoreButton> button;
    if (auto it = game.receivers.find(orderId); it != game.receivers.end()) {
        button = it->second;
        game.receivers.erase(it);
    }
    engine::Log::Info("Store purchase failed: " + productId + " (" + PurchaseFailureReasonName(reason) + ")");
    if (StoreButton* b = button.get()) b->Fail(FailedOrder{DefinitionOf(productId), reason});
}

bool Receives(StoreButton* b) {
    return b != nullptr && b->isActiveAndEnabled();
}

// Grants through the button or the listener, records the grant, then consumes.
void Hand(const Store::OrderRecord& order, StoreButton* button) {
    Game& game = G();
    // Marked before any callback runs, so a button or listener that calls DeliverPending from
    // inside its grant does not receive the same order again.
    game.handed.insert(order.orderId);
    game.receivers.erase(order.orderId);
    // Covers a run that ended after the grant was recorded but before the log said consumed: the
    // order is still confirmed at the next start and is now consumed without a second grant.
    if (game.ledger.granted && game.ledger.granted(order.orderId)) {
        engine::Log::Info("Store order for " + order.productId +
                          " was granted before; consumed without a grant");
        Store::Consume(order.orderId);
        return;
    }
    Product product;
    product.definition = DefinitionOf(order.productId);
    product.orderId = order.orderId;
    product.transactionID = order.transactionId;
    product.receipt = "{\"Store\":\"StandIn\",\"TransactionID\":\"" + order.transactionId + "\"}";
    if (button != nullptr) {
        button->Confirm(product);
    } else {
        // A copy is called, so the listener may replace itself through SetPurchaseListener while
        // it runs.
        auto listener = game.listener;
        listener(product);
    }
    if (game.ledger.record) game.ledger.record(order.orderId);
    // Consuming comes last: if the run ends earlier, the order stays confirmed and is offered
    // again, whereas one consumed before its grant would be lost.
    Store::Consume(order.orderId);
}

bool ListenerLive() {
    Game& game = G();
    return game.listener && game.listenerOwner != 0 && engine::Object::IsAlive(game.listenerOwner);
}

// A paid order arrived on the game loop.
void Confirmed(const Store::OrderRecord& order) {
    Game& game = G();
    // DeliverPending can see the confirmed state before this posted call runs and hand the order
    // out first; then there is nothing left to do.
    if (game.handed.contains(order.orderId)) return;
    StoreButton* button = nullptr;
    if (auto it = game.receivers.find(order.orderId); it != game.receivers.end()) button = it->second.get();
    // Its button is gone: the order waits for the next store window or start.
    if (!Receives(button)) return;
    Hand(order, button);
}

void Answer(const std::string& orderId, Store::Outcome outcome) {
    Shared& s = S();
    Store::OrderRecord snapshot;
    std::string text;
    std::string path;
    {
        std::lock_guard g(s.lock);
        Store::OrderRecord* order = FindLocked(s, orderId);
        // Only an open order takes an answer, so a second one for the same id has no effect.
        if (order == nullptr || order->state != Store::OrderState::Open) return;
        // The order stays open, so HasOpenOrder remains true and further purchases are refused
        // until Install loads the log again and closes it.
        if (outcome == Store::Outcome::Hang) return;
        order->state =
            outcome == Store::Outcome::Confirm ? Store::OrderState::Confirmed : Store::OrderState::Failed;
        snapshot = *order;
        text = LogTextLocked(s);
        path = s.logPath;
    }
    // The payment is on record before the game hears of it.
    WriteLog(path, text);
    if (outcome == Store::Outcome::Confirm) {
        PostToGame([snapshot] { Confirmed(snapshot); });
        return;
    }
    const PurchaseFailureReason reason =
        outcome == Store::Outcome::Cancel     ? PurchaseFailureReason::UserCancelled
        : outcome == Store::Outcome::Declined ? PurchaseFailureReason::PaymentDeclined
                                              : PurchaseFailureReason::ProductUnavailable;
    PostToGame([snapshot, reason] { Fail(snapshot.orderId, snapshot.productId, reason); });
}

void Submit(const std::string& orderId, Store::Outcome outcome, double delay) {
    PostTask(delay, [orderId, outcome] { Answer(orderId, outcome); });
}

Store::Outcome NextOutcome() {
    Game& game = G();
    // With the script cancel, confirm and the outcome declined, the first purchase is cancelled,
    // the second goes through and later ones are declined.
    if (game.scriptIndex < game.settings.script.size()) return game.settings.script[game.scriptIndex++];
    return game.settings.outcome;
}

void CloseConfirmWindow() {
    Game& game = G();
    game.confirming.clear();
    if (engine::GameObject* w = game.confirmWindow.get()) engine::GameObject::Destroy(w);
    game.confirmWindow.reset();
}

// Reads the log of the last run; orders it left open were never charged and are closed now.
void LoadLog(const std::string& path) {
    std::vector<Store::OrderRecord> orders;
    std::string text;
    nlohmann::json j;
    bool closed = false;
    if (engine::Files::FileExists(path)) {
        if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j) || !j.is_object() ||
            !j.contains("orders") || !j["orders"].is_array()) {
            const std::string aside = engine::Files::SetAside(path, ".unreadable");
            engine::Log::Warning("Store order log unreadable; set aside as " +
                                 engine::Files::FileName(aside));
        } else {
            for (const auto& e : j["orders"]) {
                Store::OrderRecord o;
                o.orderId = engine::Json::Get<std::string>(e, "orderId", "");
                o.transactionId = engine::Json::Get<std::string>(e, "transactionId", "");
                o.productId = engine::Json::Get<std::string>(e, "productId", "");
                // An entry without an id or with an unknown state is left out, and so disappears
                // from the file at the next write.
                if (o.orderId.empty() ||
                    !StateFromName(engine::Json::Get<std::string>(e, "state", ""), o.state))
                    continue;
                // Confirmed entries are kept as they are, which is what lets DeliverPending hand
                // over purchases paid in an earlier run.
                if (o.state == Store::OrderState::Open) {
                    o.state = Store::OrderState::Failed;
                    closed = true;
                }
                orders.push_back(std::move(o));
            }
        }
    }
    Shared& s = S();
    {
        std::lock_guard g(s.lock);
        s.orders = std::move(orders);
        s.logPath = path;
        text = LogTextLocked(s);
    }
    if (closed) WriteLog(path, text);
}

Store::Settings LoadSettings() {
    Store::Settings out;
    const std::string name = "platform_settings.json";
    // The same file and lookup as the other platform settings.
    std::string path = engine::Files::Combine(engine::Paths::persistentDataPath(), name);
    // A file in the persistent folder replaces the one in the assets entirely. The two are not
    // merged, so a persistent file without a store group gives the defaults.
    if (!engine::Files::FileExists(path)) path = engine::Files::Combine(engine::Paths::assetsPath(), name);
    std::string text;
    nlohmann::json j;
    if (engine::Files::ReadAllText(path, text) && engine::Json::TryParse(text, j) && j.is_object() &&
        j.contains("store"))
        Store::ReadSettings(j["store"], out);
    return out;
}

}  // namespace

std::string StoreOutcomeName(Store::Outcome outcome) {
    switch (outcome) {
        case Store::Outcome::Confirm:
            return "confirm";
        case Store::Outcome::Cancel:
            return "cancel";
        case Store::Outcome::Declined:
            return "declined";
        case Store::Outcome::Unavailable:
            return "unavailable";
        case Store::Outcome::Hang:
            break;
    }
    return "hang";
}

// Checks each key on its own: a bad value is warned about and makes the result false, but the
// other keys still take effect. A missing key keeps what the output already held and is not an
// error.
bool Store::ReadSettings(const nlohmann::json& group, Settings& out) {
    auto warn = [](const std::string& key, const char* kind) {
        engine::Log::Warning("Platform settings: store." + key + " should be " + kind +
                             "; keeping the default");
    };
    if (!group.is_object()) {
        warn("", "an object");
        return false;
    }
    bool ok = true;
    if (auto it = group.find("available"); it != group.end()) {
        if (it->is_boolean())
            out.available = it->get<bool>();
        else
            ok = false, warn("available", "true or false");
    }
    if (auto it = group.find("askToConfirm"); it != group.end()) {
        if (it->is_boolean())
            out.askToConfirm = it->get<bool>();
        else
            ok = false, warn("askToConfirm", "true or false");
    }
    if (auto it = group.find("answerSeconds"); it != group.end()) {
        if (it->is_number() && it->get<double>() >= 0.0)
            out.answerSeconds = it->get<float>();
        else
            ok = false, warn("answerSeconds", "a number of seconds, 0 or more");
    }
    if (auto it = group.find("outcome"); it != group.end()) {
        Outcome o;
        if (it->is_string() && OutcomeFromName(it->get<std::string>(), o))
            out.outcome = o;
        else
            ok = false, warn("outcome", "confirm, cancel, declined, unavailable or hang");
    }
    if (auto it = group.find("script"); it != group.end()) {
        std::vector<Outcome> script;
        bool good = it->is_array();
        // One bad name rejects the whole list, since skipping it would shift the later outcomes to
        // other purchases.
        if (good) {
            for (const auto& e : *it) {
                Outcome o;
                if (!e.is_string() || !OutcomeFromName(e.get<std::string>(), o)) {
                    good = false;
                    break;
                }
                script.push_back(o);
            }
        }
        if (good)
            out.script = std::move(script);
        else
            ok = false, warn("script", "a list of outcomes");
    }
    if (auto it = group.find("products"); it != group.end()) {
        // Wrapped as a catalog document so that FromJson applies the same rules as for the catalog
        // file: no empty ids and no id twice.
        const ProductCatalog c = ProductCatalog::FromJson(
            engine::Json::Dump(nlohmann::json{{"products", *it}}), "platform settings");
        if (it->is_array())
            out.products = c.allProducts;
        else
            ok = false, warn("products", "a list of products");
    }
    return ok;
}

void Store::Install() {
    Game& game = G();
    game = Game{};
    game.installed = true;
    game.settings = LoadSettings();
    game.catalog = game.settings.products.empty() ? ProductCatalog::LoadDefaultCatalog()
                                                  : ProductCatalog{game.settings.products};
    {
        std::lock_guard g(S().lock);
        S().engineClock = engine::Engine::config().headless;
        S().engineNow = 0.0;
        S().seq = 0;
        S().wallStart = std::chrono::steady_clock::now();
        S().poster = nullptr;
    }
    LoadLog(engine::Files::Combine(engine::Paths::persistentDataPath(), kLogFile));
    game.frameHandler = engine::Engine::AddPhaseHandler(
        engine::FramePhase::Input, [] { Store::FrameStep(); }, -90);
}

void Store::Shutdown() {
    // Comes first because tasks still read the orders and the log path, which are cleared below.
    StopThread();
    Game& game = G();
    game = Game{};
    std::lock_guard g(S().lock);
    S().orders.clear();
    S().logPath.clear();
    S().poster = nullptr;
}

void Store::FrameStep() {
    Shared& s = S();
    std::unique_lock g(s.lock);
    if (!s.engineClock) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    // The store clock only moves forward here; a smaller reading leaves it where it was, so
    // nothing already due becomes undue.
    if (now > s.engineNow) s.engineNow = now;
    s.wake.notify_all();
    if (!s.started) return;
    // A fixed order for tests: what is due by this frame has been answered.
    s.idle.wait(g, [&] { return s.stopping || (!s.busy && !DueLocked(s)); });
}

// Returns true when an order was opened and false when the purchase was refused. A refusal also
// reaches the requesting button, through Fail by way of PostToGame, so the caller need not report
// it again.
bool Store::Purchase(const std::string& productId, StoreButton* requester) {
    Game& game = G();
    const std::string orderId = RandomToken("GPA.", 20);
    // Stored before the checks, so that Fail can find the button of a refused purchase too.
    if (requester != nullptr) game.receivers[orderId] = engine::Ref<StoreButton>(requester);
    auto refuse = [&](PurchaseFailureReason reason) {
        PostToGame([orderId, productId, reason] { Fail(orderId, productId, reason); });
        return false;
    };
    if (!game.installed || !game.settings.available || !PlatformSettings::NetworkReachable())
        return refuse(PurchaseFailureReason::PurchasingUnavailable);
    if (GetProduct(productId) == nullptr) return refuse(PurchaseFailureReason::ProductUnavailable);
    if (HasOpenOrder()) return refuse(PurchaseFailureReason::ExistingPurchasePending);

    {
        std::lock_guard g(S().lock);
        // The order counts as open from here, even while the confirmation window is up, so a
        // second purchase is refused in the meantime.
        S().orders.push_back(OrderRecord{orderId, RandomToken("", 32), productId, OrderState::Open});
    }
    // Posted ahead of the answer, so the file is written with the new order before the answer is
    // handled. The text is made when the task runs and holds the state of that moment.
    PostTask(0.0, [] {
        std::string text, path;
        {
            std::lock_guard g(S().lock);
            text = LogTextLocked(S());
            path = S().logPath;
        }
        WriteLog(path, text);
    });
    engine::Log::Info("Store purchase started: " + productId);
    if (!engine::Engine::config().headless && game.settings.askToConfirm) {
        CloseConfirmWindow();
        game.confirming = orderId;
        // Not null: the same lookup succeeded above and the catalog has not changed since.
        const ProductDefinition* d = GetProduct(productId);
        game.confirmWindow = StoreConfirmWindow::Open(d->title, d->price, d->currency);
        return true;
    }
    Submit(orderId, NextOutcome(), game.settings.answerSeconds);
    return true;
}

void Store::AnswerConfirmation(bool buy) {
    Game& game = G();
    if (game.confirming.empty()) return;
    // Copied, because CloseConfirmWindow clears the id.
    const std::string orderId = game.confirming;
    CloseConfirmWindow();
    // Only a yes takes an outcome from the script; a no is submitted as cancelled without delay
    // and leaves the script where it is.
    if (buy)
        Submit(orderId, NextOutcome(), game.settings.answerSeconds);
    else
        Submit(orderId, Outcome::Cancel, 0.0);
}

bool Store::AwaitingConfirmation() {
    return !G().confirming.empty();
}

// Moves a confirmed order to consumed on the store thread. An unknown id or another state leaves
// the log as it is, so a repeated call does nothing. If Shutdown drops the task, the order is
// still confirmed at the next start, where the ledger can prevent a second grant.
void Store::Consume(const std::string& orderId) {
    PostTask(0.0, [orderId] {
        Shared& s = S();
        std::string text, path;
        {
            std::lock_guard g(s.lock);
            OrderRecord* order = FindLocked(s, orderId);
            if (order == nullptr || order->state != OrderState::Confirmed) return;
            order->state = OrderState::Consumed;
            text = LogTextLocked(s);
            path = s.logPath;
        }
        WriteLog(path, text);
    });
}

void Store::DeliverPending() {
    Game& game = G();
    // Collected first from a copy of the orders, so no lock is held while Hand runs game code that
    // may start purchases or register buttons.
    std::vector<OrderRecord> pending;
    for (const OrderRecord& o : Orders()) {
        if (o.state == OrderState::Confirmed && !game.handed.contains(o.orderId)) pending.push_back(o);
    }
    for (const OrderRecord& o : pending) {
        StoreButton* taker = nullptr;
        for (const auto& ref : game.buttons) {
            StoreButton* b = ref.get();
            // The first registered button that is active and sells the product takes the order;
            // the listener gets it only if there is none.
            if (Receives(b) && b->productId == o.productId) {
                taker = b;
                break;
            }
        }
        if (taker == nullptr && !ListenerLive()) continue;
        Hand(o, taker);
    }
}

void Store::Register(StoreButton* button) {
    Game& game = G();
    std::erase_if(game.buttons, [](const engine::Ref<StoreButton>& r) { return !r; });
    for (const auto& r : game.buttons) {
        if (r.get() == button) return;
    }
    game.buttons.emplace_back(button);
}

void Store::Unregister(StoreButton* button) {
    std::erase_if(G().buttons,
                  [button](const engine::Ref<StoreButton>& r) { return !r || r.get() == button; });
}

void Store::SetPurchaseListener(const engine::Object* owner, std::function<void(const Product&)> listener) {
    G().listenerOwner = owner ? owner->GetInstanceID() : 0;
    G().listener = std::move(listener);
}

void Store::SetLedger(Ledger ledger) {
    G().ledger = std::move(ledger);
}

void Store::SetPoster(std::function<void(std::function<void()>)> poster) {
    std::lock_guard g(S().lock);
    S().poster = std::move(poster);
}

// The pointer belongs to the current catalog, which Install, SetSettings and Shutdown replace, so
// it must not be kept across them.
const ProductDefinition* Store::GetProduct(const std::string& id) {
    return G().catalog.Find(id);
}

const ProductCatalog& Store::catalog() {
    return G().catalog;
}

bool Store::HasOpenOrder() {
    std::lock_guard g(S().lock);
    for (const auto& o : S().orders) {
        if (o.state == OrderState::Open) return true;
    }
    return false;
}

std::vector<Store::OrderRecord> Store::Orders() {
    std::lock_guard g(S().lock);
    return S().orders;
}

std::string Store::OrderLogPath() {
    return engine::Files::Combine(engine::Paths::persistentDataPath(), kLogFile);
}

Store::Settings Store::settings() {
    return G().settings;
}

void Store::SetSettings(Settings s) {
    Game& game = G();
    game.settings = std::move(s);
    // A new script is played from its first outcome.
    game.scriptIndex = 0;
    game.catalog = game.settings.products.empty() ? ProductCatalog::LoadDefaultCatalog()
                                                  : ProductCatalog{game.settings.products};
}

}  // namespace platform
