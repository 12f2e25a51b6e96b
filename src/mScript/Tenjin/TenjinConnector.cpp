/*
 * Decides when to connect to the attribution service and when to fetch the deferred deep link.
 * Start runs the connect check with "none", then requests the link if the stored count and time
 * allow. The reply records the fetch and repeats the check with the network it names. PlayerPrefs
 * carries the network, count and time between runs, while connectSended stops a second automatic
 * connect by this component.
 */
#include "mScript/Tenjin/TenjinConnector.h"

#include <charconv>

#include "engine/core/Ref.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/PlayerPrefs.h"
#include "platform/PlatformSettings.h"
#include "platform/java/Java.h"
#include "platform/sdk/Attribution.h"

namespace {

// A stored time that is not a whole number counts as tick 0.
std::int64_t ParseTicks(const std::string& text) {
    std::int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Both tests are needed: empty text fails with an error code, while "12x" parses as 12 but
    // stops before the end.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return ticks;
}

// A tick is 100 nanoseconds: 86,400 seconds times 10,000,000 ticks.
constexpr std::int64_t kTicksPerDay = 864'000'000'000LL;

}  // namespace

std::string TenjinConnector::apikey() {
    return platform::PlatformSettings::Sdk().attributionApiKey;
}

void TenjinConnector::Start() {
    checkIfNeedConnect("none");
    _instance = platform::Attribution::getInstance(apikey());
    const int count = engine::PlayerPrefs::GetInt(total_get_deep_link, 0);
    const std::int64_t last = ParseTicks(engine::PlayerPrefs::GetString(last_get_deep_link_time, ""));
    // The count rises only when a reply arrives, so unanswered requests do not use up the limit of
    // three.
    if (count > 2) return;
    // With no stored time, last is 0 and the wait is already over. A clock set back before the
    // stored time gives a negative difference, which also skips the request.
    if (engine::Clock::Now().Ticks() - last < kTicksPerDay) return;
    // The reply may come after this component is gone, so the callback holds a Ref and tests it
    // instead of keeping a raw pointer.
    const engine::Ref<TenjinConnector> self(this);
    _instance->GetDeferredDeeplink([self](const std::map<std::string, std::string>& data) {
        if (TenjinConnector* connector = self.get()) connector->DeferredDeeplinkCallback(data);
    });
}

void TenjinConnector::checkIfNeedConnect(const std::string& ad_network) {
    const std::string stored = engine::PlayerPrefs::GetString(connectRecord, "");
    if (stored.empty()) {
        // On a first run Start stores "none" here, so a network named later by the deep link
        // counts as a change.
        engine::PlayerPrefs::SetString(connectRecord, ad_network);
        engine::PlayerPrefs::Save();
        if (!connectSended) {
            TenjinConnect();
            engine::Log::Info("Attribution connect with ad network " + ad_network);
            connectSended = true;
        }
        return;
    }
    if (stored == ad_network || ad_network == "none") {
        // IsConnect comes first in the condition, so the switch is read and isConnect refreshed
        // even when the connect was already sent.
        if (IsConnect() && !connectSended) {
            TenjinConnect();
            connectSended = true;
            engine::Log::Info("Attribution connect forced by the remote switch");
        }
        return;
    }
    // The new network is stored even if this run has already connected, so later checks compare
    // against it.
    engine::PlayerPrefs::SetString(connectRecord, ad_network);
    engine::PlayerPrefs::Save();
    if (connectSended) {
        engine::Log::Info("Attribution ad network changed to " + ad_network);
        return;
    }
    TenjinConnect();
    engine::Log::Info("Attribution connect with ad network " + ad_network);
    connectSended = true;
}

void TenjinConnector::TenjinConnect() {
    platform::Attribution::getInstance(apikey())->Connect();
}

bool TenjinConnector::IsConnect() {
    // Stays empty if the Java call throws, so a failed lookup reads as switched off.
    std::string value;
    try {
        value = platform::JavaClass("com.utility.ConfigUtility")
                    .CallStatic<platform::JavaObject>("getInstance")
                    .Call<platform::JavaObject>("getConfigCenter")
                    .Call<std::string>("getConfig", "logtenjin");
    } catch (const platform::JavaException& e) {
        engine::Log::Error(e.what());
    }
    isConnect = value == "true";
    return isConnect;
}

void TenjinConnector::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    // Count and time are saved before the connect check, so this reply already counts towards the
    // limits Start applies.
    engine::PlayerPrefs::SetInt(total_get_deep_link, engine::PlayerPrefs::GetInt(total_get_deep_link, 0) + 1);
    engine::PlayerPrefs::SetString(last_get_deep_link_time, std::to_string(engine::Clock::Now().Ticks()));
    engine::PlayerPrefs::Save();
    const auto network = data.find("ad_network");
    // A reply without a network passes "none", which cannot replace a network already stored.
    checkIfNeedConnect(network != data.end() ? network->second : "none");
    // The link's own fields are the player's data: only which of them came is logged.
    std::string fields;
    for (const char* key : {"is_first_session", "campaign_id", "advertising_id", "deferred_deeplink_url",
                            "clicked_tenjin_link"})
        if (data.count(key)) fields += std::string(fields.empty() ? "" : ", ") + key;
    engine::Log::Info("DeferredDeeplink fields: " + (fields.empty() ? std::string("none") : fields));
}

void TenjinConnector::SendTestEvent() {
    platform::Attribution::getInstance(apikey())->SendEvent("testEventNo1");
}
