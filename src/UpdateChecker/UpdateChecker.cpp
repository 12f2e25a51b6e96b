/*
 * Forwards static calls to the update checker's Java object and passes its configuration messages
 * on to two callbacks. Nearly every wrapper goes through the Call helper, which fetches the single
 * scene component, creating it if needed, and turns a Java exception into a log entry and a
 * default value. Replies to a configuration load arrive separately, as messages that OnConfigLoad
 * and OnConfigFailure receive. Those messages are not stored, so listeners should be set before
 * LoadConfig is called.
 */
#include "UpdateChecker/UpdateChecker.h"

#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SendMessage.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "platform/StandIns.h"
#include "platform/sdk/UpdateCheckerSdk.h"

namespace {

engine::Ref<UpdateChecker> s_instance;

// Drops the reference on a static reset, so the next Instance call builds a new object.
const engine::StaticReset::Registrar s_reset{[] { UpdateChecker::ResetStatics(); }};

void LogJavaError(const platform::JavaException& e) {
    engine::Log::Error(e.what());
}

// A call on the checker's Java object; a failure is logged and gives the neutral answer.
template <class R = void, class... A>
R Call(const char* method, A&&... args) {
    // Any wrapper can be the first to run, so this lookup may create the scene object and fetch
    // the Java one.
    UpdateChecker* checker = UpdateChecker::Instance();
    try {
        return checker->updateChecker.Call<R>(method, std::forward<A>(args)...);
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
        // The default is 0, false or an empty string. A failed GetUpdateType thus gives 0, which
        // the update window treats as not forced, since only 3 is forced there.
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

}  // namespace

void UpdateChecker::ResetStatics() {
    s_instance.reset();
}

UpdateChecker* UpdateChecker::Instance() {
    if (UpdateChecker* checker = s_instance.get()) return checker;
    // Registration happens once per process, while the object itself can be made again after a
    // reset or after its destruction.
    static std::once_flag messages;
    std::call_once(messages, [] {
        engine::Messages::Register<UpdateChecker>("OnConfigLoad", &UpdateChecker::OnConfigLoad);
        engine::Messages::Register<UpdateChecker>("OnConfigFailure", &UpdateChecker::OnConfigFailure);
    });
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    // Without this a scene change would destroy the object along with its listeners.
    engine::GameObject::DontDestroyOnLoad(go);
    auto* checker = go->AddComponent<UpdateChecker>();
    // Stored before the Java lookup, so a failed lookup still leaves one bridge in place and later
    // calls do not create a second. The lookup is not repeated for this object.
    s_instance = engine::Ref<UpdateChecker>(checker);
    try {
        checker->updateChecker = platform::JavaClass(platform::UpdateCheckerSdk::kClass)
                                     .CallStatic<platform::JavaObject>("getInstance");
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
    }
    return checker;
}

void UpdateChecker::OnDestroy() {
    // Only the current bridge clears the reference; destroying some other instance must not drop
    // the live one.
    if (s_instance.get() == this) s_instance.reset();
}

void UpdateChecker::Init(bool debug) {
    // Stays default-made if the activity or application lookup throws; the failure is logged and
    // init is still called with it.
    platform::JavaObject application;
    try {
        application = platform::JavaClass(platform::StandIns::kPlayerClass)
                          .GetStatic<platform::JavaObject>("currentActivity")
                          .Call<platform::JavaObject>("getApplication");
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
    }
    Call("init", application, debug);
}

void UpdateChecker::SetLanguage(const std::string& language) {
    Call("setLanguage", language);
}

void UpdateChecker::SetUpdateRewardDefault(bool value) {
    Call("setUpdateRewardDefault", value);
}

int UpdateChecker::GetUpdateType() {
    return Call<int>("getUpdateType");
}

int UpdateChecker::GetInterval() {
    return Call<int>("getInterval");
}

std::string UpdateChecker::GetUpdateTitle() {
    return Call<std::string>("getUpdateTitle");
}

std::string UpdateChecker::GetUpdateContent() {
    return Call<std::string>("getUpdateContent");
}

std::string UpdateChecker::GetUpdatePositiveBtnText() {
    return Call<std::string>("getUpdatePositiveBtnText");
}

std::string UpdateChecker::GetUpdateNegativeBtnText() {
    return Call<std::string>("getUpdateNegativeBtnText");
}

std::string UpdateChecker::GetUpdatePackageName() {
    return Call<std::string>("getUpdatePackageName");
}

bool UpdateChecker::HasReward() {
    return Call<bool>("hasReward");
}

std::string UpdateChecker::GetRewardTitle() {
    return Call<std::string>("getRewardTitle");
}

std::string UpdateChecker::GetRewardBtnText() {
    return Call<std::string>("getRewardBtnText");
}

std::string UpdateChecker::GetRewardContent(int coinCount) {
    return Call<std::string>("getRewardContent", coinCount);
}

void UpdateChecker::ConsumeReward() {
    Call("consumeReward");
}

void UpdateChecker::LoadConfig() {
    Call("loadConfig");
}

void UpdateChecker::SetUpdatePushShow(bool launch) {
    Call("setUpdatePushShow", launch);
}

void UpdateChecker::SetUpdatePushOk(bool launch) {
    Call("setUpdatePushOk", launch);
}

void UpdateChecker::SetUpdatePushCancel(bool launch) {
    Call("setUpdatePushCancel", launch);
}

void UpdateChecker::SetUpdatePushExit(bool launch) {
    Call("setUpdatePushExit", launch);
}

// There is one slot per event, so a later listener replaces the earlier one. Setting it also
// creates the bridge if there is none yet.
void UpdateChecker::AddOnConfigLoadListener(std::function<void(const std::string&)> action) {
    Instance()->configLoadAction = std::move(action);
}

void UpdateChecker::AddOnConfigFailureListener(std::function<void(const std::string&)> action) {
    Instance()->configFailureAction = std::move(action);
}

void UpdateChecker::OnConfigLoad(const std::string& config) {
    engine::Log::Info("OnConfigLoad");
    engine::Log::Info(config);
    // The listener is optional; with none set, the configuration is only logged.
    if (configLoadAction) configLoadAction(config);
}

void UpdateChecker::OnConfigFailure(const std::string& error) {
    engine::Log::Error("OnConfigFailure");
    engine::Log::Error(error);
    if (configFailureAction) configFailureAction(error);
}
