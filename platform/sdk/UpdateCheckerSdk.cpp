/*
 * Answers the calls the game makes over the Java bridge to an update checker. Install builds a new
 * State and registers CheckerClass; its getInstance hands out one Checker, whose Call journals the
 * request and then picks the reply by method name, mostly from the current settings. The methods
 * init and loadConfig return at once and answer later with a scene message. The journal lives in
 * memory and starts empty at each Install, while the consumed reward is a flag in a JSON file and
 * outlives it.
 */
#include "platform/sdk/UpdateCheckerSdk.h"

#include <memory>
#include <mutex>

#include "engine/core/SendMessage.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Paths.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"
#include "platform/java/Java.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> journal;
    std::string statePath;
};

std::shared_ptr<State>& Current() {
    static auto* s = new std::shared_ptr<State>(std::make_shared<State>());
    return *s;
}

// Guards only which State is current; the contents of a State have their own lock.
std::mutex& CurrentLock() {
    static auto* m = new std::mutex();
    return *m;
}

// Returns a shared copy, so a State replaced by Install stays alive until its reader is done.
std::shared_ptr<State> St() {
    std::lock_guard g(CurrentLock());
    return Current();
}

// A missing, unreadable or malformed file counts as not consumed, so hasReward can then offer the
// reward.
bool ReadConsumed(const std::string& path) {
    std::string text;
    nlohmann::json j;
    if (!engine::Files::FileExists(path) || !engine::Files::ReadAllText(path, text) ||
        !engine::Json::TryParse(text, j))
        return false;
    return engine::Json::Get<bool>(j, "rewardConsumed", false);
}

class Checker : public JavaInstance {
  public:
    explicit Checker(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::string ClassName() const override { return UpdateCheckerSdk::kClass; }

    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        // The entry is the method and its arguments without the class name, for example
        // "getRewardContent(50)". An argument of a kind not tested below adds nothing between its
        // commas.
        std::string call = std::string(method) + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) call += ",";
            const auto& v = args[i].storage();
            if (auto b = std::get_if<bool>(&v)) call += *b ? "true" : "false";
            if (auto n = std::get_if<int>(&v)) call += std::to_string(*n);
            if (auto s = std::get_if<std::string>(&v)) call += *s;
            if (std::holds_alternative<std::shared_ptr<JavaInstance>>(v)) call += "object";
        }
        call += ")";
        {
            std::lock_guard g(_state->lock);
            _state->journal.push_back(call);
        }
        const SdkSettings s = PlatformSettings::Sdk();
        if (method == "init" || method == "loadConfig") {
            SendConfig(s);
            return {};
        }
        if (method == "setLanguage" || method == "setUpdateRewardDefault" || method == "setUpdatePushOk" ||
            method == "setUpdatePushCancel" || method == "setUpdatePushExit" || method == "setUpdatePushShow")
            return {};
        if (method == "getUpdateType") return s.updateType;
        if (method == "getInterval") return s.updateInterval;
        if (method == "getUpdateTitle") return s.updateTitle;
        if (method == "getUpdateContent") return s.updateContent;
        if (method == "getUpdatePositiveBtnText") return s.updatePositiveBtnText;
        if (method == "getUpdateNegativeBtnText") return s.updateNegativeBtnText;
        if (method == "getUpdatePackageName") return s.updatePackageName;
        if (method == "getRewardTitle") return s.rewardTitle;
        if (method == "getRewardBtnText") return s.rewardBtnText;
        // A first argument of 50 gives "You got 50 coins"; a call without arguments gives 0 coins.
        if (method == "getRewardContent")
            return "You got " + std::to_string(args.empty() ? 0 : args[0].As<int>()) + " coins";
        if (method == "hasReward") {
            // The lock keeps this read from meeting a file that consumeReward has half written.
            std::lock_guard g(_state->lock);
            return s.updateReward && !ReadConsumed(_state->statePath);
        }
        if (method == "consumeReward") {
            std::lock_guard g(_state->lock);
            engine::Files::WriteAllText(_state->statePath, "{\"rewardConsumed\":true}");
            return {};
        }
        return JavaInstance::Call(method, args);
    }

  private:
    static void SendConfig(const SdkSettings& s) {
        const bool loads = s.updateConfigLoads;
        nlohmann::json config = {
            {"type", s.updateType}, {"interval", s.updateInterval}, {"reward", s.updateReward}};
        const std::string text = engine::Json::Dump(config);
        // The values are copied in, so the message reflects the settings at the time of the
        // request even if they change during the delay.
        SdkThread::PostAfter(s.updateConfigSeconds, [loads, text] {
            if (loads)
                engine::Messages::Send("UpdateChecker", "OnConfigLoad", text);
            else
                engine::Messages::Send("UpdateChecker", "OnConfigFailure",
                                       "config request failed: no network");
        });
    }

    std::shared_ptr<State> _state;
};

class CheckerClass : public JavaClassImpl {
  public:
    explicit CheckerClass(std::shared_ptr<State> state)
        : _checker(std::make_shared<Checker>(std::move(state))) {}
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        // Callers share one Checker, so their calls end up in one journal.
        if (method == "getInstance") return JavaValue(std::shared_ptr<JavaInstance>(_checker));
        return JavaClassImpl::CallStatic(method, args);
    }

  private:
    std::shared_ptr<Checker> _checker;
};

}  // namespace

void UpdateCheckerSdk::Install() {
    auto state = std::make_shared<State>();
    state->statePath = engine::Files::Combine(engine::Paths::persistentDataPath(), "updatechecker.json");
    {
        // The new State becomes current before the class is registered, so Journal shows calls
        // through the new class from the first one on.
        std::lock_guard g(CurrentLock());
        Current() = state;
    }
    JavaVM::RegisterClass(kClass, std::make_shared<CheckerClass>(state));
}

std::vector<std::string> UpdateCheckerSdk::Journal() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->journal;
}

bool UpdateCheckerSdk::RewardConsumed() {
    auto s = St();
    std::lock_guard g(s->lock);
    return ReadConsumed(s->statePath);
}

}  // namespace platform
