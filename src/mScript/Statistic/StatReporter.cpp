/*
 * Holds the one reporter that survives scene loads, together with the running level's record and
 * the losing streak. EventLog delivers only to a living Capture, while AdjustWin passes milestones
 * to the tracking service. The debug toast goes through Java to Android's UI thread.
 */
#include "mScript/Statistic/StatReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/java/Java.h"
#include "platform/sdk/EventTracking.h"

StatReporter* StatReporter::Instance = nullptr;

namespace {
// The comma expression runs the registration during static initialization; the constant exists
// only to carry that side effect.
const bool kRegistered = (engine::StaticReset::Register(&StatReporter::ResetStatics), true);
}

void StatReporter::ResetStatics() {
    Instance = nullptr;
}

void StatReporter::Awake() {
    // A second reporter destroys its object and returns before it can replace the first, which
    // keeps its record and streak.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate Stat Reporter");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void StatReporter::Start() {
    currentFinishStat.UsedItemDic.clear();
    LianBai = 0;
}

void StatReporter::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here, so only the current holder may clear
    // the pointer.
    if (Instance == this) Instance = nullptr;
}

void StatReporter::EventLog(const std::string& eventName, const StatFields& fields) {
    // The name and fields are copied into the capture; with no capture the event is dropped.
    if (s_capture != nullptr) s_capture->_events.push_back({eventName, fields});
}

StatReporter::Capture::Capture() {
    // A newer capture takes over from an older one, which is not put back when the newer one ends.
    s_capture = this;
}

StatReporter::Capture::~Capture() {
    // If a newer capture has taken over, the older one's end must not disconnect it.
    if (s_capture == this) s_capture = nullptr;
}

std::size_t StatReporter::Capture::CountOf(std::string_view name) const {
    std::size_t n = 0;
    for (const Event& e : _events)
        n += e.name == name ? 1 : 0;
    return n;
}

void StatReporter::EventTestLevel_21_80EndGame(int add3Times, int add5Times) {
    (void)add3Times;
    (void)add5Times;
}

void StatReporter::EventDownloadStart(const std::string& resName, std::int64_t size, int resType) {
    (void)resName;
    (void)size;
    (void)resType;
}

void StatReporter::EventDownloadFinished(const std::string& name, bool success, float time, std::int64_t size,
                                         int resType) {
    (void)name;
    (void)success;
    (void)time;
    (void)size;
    (void)resType;
}

void StatReporter::EventDownloadingPlayNow(bool IsInit) {
    (void)IsInit;
}

void StatReporter::EventDownloadFailedPlayNow(bool IsInit) {
    (void)IsInit;
}

void StatReporter::EventConnection(bool linked) {
    (void)linked;
}

void StatReporter::SendLevelFinishEvent(int add3Times, int add5Times) {
    (void)add3Times;
    (void)add5Times;
    // Whatever needs the level's counters must read them before this call.
    currentFinishStat.Reset();
}

void StatReporter::AdjustWin(int level) {
    static constexpr int kMilestones[] = {15, 30, 60, 150, 250, 500, 750};
    for (std::size_t i = 0; i < std::size(kMilestones); ++i) {
        if (kMilestones[i] != level) continue;
        // The position in kMilestones is also the token's index, so both lists must keep the same
        // order: level 60 stands at position 2 and sends milestoneTokens[2].
        platform::EventTracking::TrackEvent(platform::PlatformSettings::Sdk().milestoneTokens[i]);
        return;
    }
}

void StatReporter::DebugLog(const std::string& eventId,
                            const std::map<std::string, std::string>& parameters) {
    std::string text = eventId;
    // The map iterates in key order, so the lines come out sorted by key, not in the order they
    // were added.
    for (const auto& [key, value] : parameters)
        text += "\n" + key + ":" + value;
    MakeToast(text);
}

void StatReporter::MakeToast(const std::string& info) {
    // Logged first, so the text is kept even if the toast cannot be shown.
    engine::Log::Info(info);
    try {
        const auto activity = platform::JavaClass(platform::StandIns::kPlayerClass)
                                  .GetStatic<platform::JavaObject>("currentActivity");
        // Android wants toasts made on a thread with a looper, hence the UI thread. The lambda
        // captures copies because it may run after this method has returned.
        activity.Call("runOnUiThread", platform::JavaRunnable([activity, info] {
                          const platform::JavaClass toast("android.widget.Toast");
                          const auto context = activity.Call<platform::JavaObject>("getApplicationContext");
                          const auto text = platform::JavaObject::New("java.lang.String", info);
                          toast
                              .CallStatic<platform::JavaObject>("makeText", context, text,
                                                                toast.GetStatic<int>("LENGTH_SHORT"))
                              .Call("show");
                      }));
    } catch (const platform::JavaException& e) {
        engine::Log::Error(e.what());
    }
}
