/*
 * Shares the game's text through WhatsApp, Messenger, SMS or mail and pays coins for it. Tokens in
 * the player's TimeRecorder limit the rewards: up to three for WhatsApp, with a wait between them,
 * and one payment for each other channel. A share method reports the click, starts the other app,
 * spends the token and runs ShowCoin, which blocks input, pays and calls UpdateUI. UpdateUI sets
 * the WhatsApp badge and starts the countdown while the wait lasts. The badge's sprite is itself
 * state, since ShareWhatsapp pays only when it is the normal one.
 */
#include "mScript/UI/Share/ShareUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/Feedback.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "platform/StandIns.h"

VI_TEMPLATE_COMPONENT(ShareUI, f.Ref("whatsApp", &ShareUI::whatsApp); f.Ref("messenger", &ShareUI::messenger);
                      f.Ref("whatsAppCoinText", &ShareUI::whatsAppCoinText);
                      f.Ref("whatsAppCountText", &ShareUI::whatsAppCountText);
                      f.Ref("whatsAppCountBg", &ShareUI::whatsAppCountBg);
                      f.Field("grayBg", &ShareUI::grayBg);
                      f.Ref("whatsAppTimeText", &ShareUI::whatsAppTimeText);
                      f.Ref("whatsAppCoin", &ShareUI::whatsAppCoin);
                      f.Ref("messengerCoin", &ShareUI::messengerCoin);
                      f.Ref("emailCoin", &ShareUI::emailCoin); f.Ref("textCoin", &ShareUI::textCoin);
                      f.Field("coins", &ShareUI::coins); f.Method("Show", &ShareUI::Show);
                      f.Method("Close", &ShareUI::Close); f.Method("ShareWhatsapp", &ShareUI::ShareWhatsapp);
                      f.Method("ShareMessenger", &ShareUI::ShareMessenger);
                      f.Method("ShareSMS", &ShareUI::ShareSMS); f.Method("ShareEmail", &ShareUI::ShareEmail));

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Points into the player status, so it is null for as long as that does not exist.
TimeRecorder* Recorder() {
    return PlayerStatusData::Instance ? &PlayerStatusData::Instance->Recorder : nullptr;
}

// Seconds since the last rewarded WhatsApp share.
double SinceLastShare() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // Zero reads as a share made just now, so without a status the wait never counts as over.
    if (status == nullptr) return 0.0;
    return (engine::Clock::Now() - status->whatsAppCoinClickTime).TotalSeconds();
}

// A saved count outside 0..3 would index past the rewards.
int WhatsAppTokens() {
    TimeRecorder* r = Recorder();
    if (r == nullptr) return 0;
    // The limited value is written back, so that spending starts from it: a saved 5 becomes 3 and
    // the next reward leaves 2.
    r->whatsAppCoinToken = std::clamp(r->whatsAppCoinToken, 0, 3);
    return r->whatsAppCoinToken;
}

// Without a channel or coins those fields keep their defaults, as for "share-close".
void Report(const char* event, const char* channel = nullptr, int coins = 0) {
    if (StatReporter::Instance == nullptr) return;
    StatFields fields;
    if (channel != nullptr) fields.what = channel;
    if (coins > 0) fields.coins = std::to_string(coins);
    StatReporter::Instance->EventLog(event, fields);
}

}  // namespace

std::string ShareUI::DefaultShareText() {
    return "Do you like Soltaire? Then don't miss Vantrel Island Solitaire!\n\n"
           "https://store.example/store/apps/details?id=com.vantrel.island\n\n"
           "Try the best app for free now!";
}

void ShareUI::Awake() {
    uIElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
    // A failure here is only logged, and the window can still be shown.
    try {
        activity = platform::JavaClass(platform::StandIns::kPlayerClass)
                       .GetStatic<platform::JavaObject>("currentActivity");
    } catch (const platform::JavaException& e) {
        engine::Log::Error(std::string("No activity to share from: ") + e.what());
    }
    // Kept as flags, because IsInstalled walks the whole package list and UpdateUI should not
    // repeat that.
    showWhatsapp = IsInstalled(kWhatsApp);
    showMessenger = IsInstalled(kMessenger);
}

void ShareUI::OnApplicationPause(bool) {
    // Scanned on the way out and on the way back: an app removed meanwhile is seen at the return.
    const bool whats = IsInstalled(kWhatsApp), mess = IsInstalled(kMessenger);
    const bool changed = whats != showWhatsapp || mess != showMessenger;
    showWhatsapp = whats;
    showMessenger = mess;
    engine::UIPanel* window = uIElement.get();
    // While ShowCoin runs the redraw is left out, as it calls UpdateUI itself when it ends.
    if (changed && window != nullptr && window->IsVisible() && _takesInput) UpdateUI();
}

void ShareUI::Show() {
    UpdateUI();
    if (engine::UIPanel* window = uIElement.get()) window->Show();
}

void ShareUI::Close() {
    // Closing only ever takes the daily badge off; CountDown is what can put it on.
    if (!CanShareReward()) SetDailyShareBadge(false);
    Report("share-close");
    if (engine::UIPanel* window = uIElement.get()) window->Hide();
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance)
        if (engine::UIPanel* dark = settings->DarkScreen.get()) dark->Hide();
}

// True when the WhatsApp wait is over, judged by the sprite's name. A missing badge or sprite
// gives false, so no WhatsApp reward is paid without one.
bool ShareUI::BadgeNormal() const {
    const engine::Image* badge = whatsAppCountBg.get();
    return badge != nullptr && badge->sprite() != nullptr && badge->sprite()->name == kNormalBadge;
}

void ShareUI::UpdateUI() {
    SetActive(whatsApp, showWhatsapp);
    SetActive(messenger, showMessenger);
    const TimeRecorder* r = Recorder();
    const int whats = WhatsAppTokens();
    SetActive(whatsAppCoin, whats > 0);
    SetActive(messengerCoin, r && r->messengerCoinToken > 0);
    SetActive(emailCoin, r && r->emailCoinToken > 0);
    SetActive(textCoin, r && r->textCoinToken > 0);
    // With no tokens left the coin is hidden, so its texts and badge need no update.
    if (whats <= 0) return;
    // The reward depends on the tokens left: 3 show coins[2], then 2 show coins[1] and the last
    // shows coins[0].
    if (engine::Text* t = whatsAppCoinText.get())
        t->SetText(std::to_string(coins[static_cast<std::size_t>(whats - 1)]));
    if (engine::Text* t = whatsAppCountText.get()) t->SetText(std::to_string(whats));
    engine::Image* badge = whatsAppCountBg.get();
    if (badge == nullptr) return;
    if (SinceLastShare() > oneMinutes) {
        badge->SetSprite(std::string(kNormalBadge));
    } else {
        badge->SetSprite(grayBg);
        Check();
    }
}

void ShareUI::Check() {
    // UpdateUI can come here many times during one wait, and a second routine would write the same
    // text.
    if (_countdown.isRunning()) return;
    _countdown = StartRoutine(CountDown());
}

// Refreshes the remaining time once a second until the wait ends or UpdateUI has already made the
// badge normal. The time is worked out afresh from the clock, so late ticks do not add up.
engine::Routine ShareUI::CountDown() {
    while (!BadgeNormal()) {
        co_await engine::Wait::Seconds(1.0f);
        const double since = SinceLastShare();
        if (since > oneMinutes) {
            if (engine::Image* badge = whatsAppCountBg.get()) badge->SetSprite(std::string(kNormalBadge));
            if (engine::Text* t = whatsAppTimeText.get()) t->SetText("");
            break;
        }
        // The fraction is cut off: 45.7 seconds left show as "00:45".
        const int left = static_cast<int>(oneMinutes - since);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", std::max(0, left) / 60, std::max(0, left) % 60);
        if (engine::Text* t = whatsAppTimeText.get()) t->SetText(text);
        // BadgeNormal can never become true without a badge, so the loop would not end by itself.
        if (whatsAppCountBg.get() == nullptr) break;
    }
    SetDailyShareBadge(CanShareReward());
    // Drops the handle so that Check can start a new countdown after the next share.
    _countdown = {};
}

// Sends shareText as plain text to one named activity of another app, if asked through the system
// chooser. A Java exception, such as for an app that is not there, is logged here and does not
// reach the caller.
void ShareUI::StartIntent(const std::string& component, const std::string& componentClass, bool chooser) {
    try {
        platform::JavaClass intentClass(Intent);
        platform::JavaObject intent = platform::JavaObject::New(Intent);
        intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
        intent.Call("setComponent",
                    platform::JavaObject::New("android.content.ComponentName", component, componentClass));
        intent.Call("setType", "text/plain");
        intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), shareText);
        intent.Call("addFlags", intentClass.GetStatic<int>("FLAG_ACTIVITY_NEW_TASK"));
        if (chooser) intent = intentClass.CallStatic<platform::JavaObject>("createChooser", intent, "share");
        activity.Call("startActivity", intent);
    } catch (const platform::JavaException& e) {
        engine::Log::Error(std::string("Share failed: ") + e.what());
    }
}

void ShareUI::ShareWhatsapp() {
    Report("share-click", "whatsapp");
    StartIntent(kWhatsApp, "com.whatsapp.ContactPicker", true);
    const int whats = WhatsAppTokens();
    // Tokens alone are not enough, the badge must also say that the wait is over. Having tokens
    // also means Recorder() and the status exist, so both are used below without a test.
    if (whats <= 0 || !BadgeNormal()) return;
    const int reward = coins[static_cast<std::size_t>(whats - 1)];
    Recorder()->whatsAppCoinToken = whats - 1;
    Report("share-reward", "whatsapp", reward);
    StartRoutine(ShowCoin(reward));
    // Set before ShowCoin gets to UpdateUI, which comes after its wait of one second and turns the
    // badge gray by this time.
    PlayerStatusData::Instance->whatsAppCoinClickTime = engine::Clock::Now();
}

void ShareUI::ShareMessenger() {
    Report("share-click", "messenger");
    StartIntent(kMessenger, "com.facebook.messenger.intents.ShareIntentHandler", true);
    TimeRecorder* r = Recorder();
    if (r == nullptr || r->messengerCoinToken <= 0) return;
    // Any positive count is spent at once, so this channel pays a single time.
    r->messengerCoinToken = 0;
    Report("share-reward", "messenger", 3000);
    StartRoutine(ShowCoin(3000));
}

void ShareUI::ShareSMS() {
    Report("share-click", "sms");
    try {
        platform::JavaClass intentClass(Intent);
        // "smsto:" without a number leaves the recipient to the player, and ACTION_SENDTO
        // addresses messaging apps only. The text travels in the "sms_body" extra.
        platform::JavaObject uri =
            platform::JavaClass("android.net.Uri").CallStatic<platform::JavaObject>("parse", "smsto:");
        platform::JavaObject intent =
            platform::JavaObject::New(Intent, intentClass.GetStatic<std::string>("ACTION_SENDTO"), uri);
        intent.Call("putExtra", "sms_body", shareText);
        activity.Call("startActivity", intent);
    } catch (const platform::JavaException& e) {
        engine::Log::Error(std::string("Share failed: ") + e.what());
    }
    TimeRecorder* r = Recorder();
    if (r == nullptr || r->textCoinToken <= 0) return;
    r->textCoinToken = 0;
    Report("share-reward", "sms", 500);
    StartRoutine(ShowCoin(500));
}

void ShareUI::ShareEmail() {
    Report("share-click", "email");
    // The text goes through fixString first, because raw spaces and line breaks do not belong in a
    // link. The address is left empty for the player to fill in.
    Feedback::OpenLink("mailto:?subject=&body=" + Feedback::fixString(shareText));
    TimeRecorder* r = Recorder();
    if (r == nullptr || r->emailCoinToken <= 0) return;
    r->emailCoinToken = 0;
    Report("share-reward", "email", 500);
    StartRoutine(ShowCoin(500));
}

// Pays a reward whose token the caller has already spent. Input stays blocked from the start until
// the payment is handed over, so no second share can be tapped in between.
engine::Routine ShareUI::ShowCoin(int coin) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    _takesInput = false;
    if (group != nullptr) group->interactable = false;
    co_await engine::Wait::Seconds(1.0f);
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    NewCoinBlast* blast = settings ? settings->newCoinBlast.get() : nullptr;
    const float amount = static_cast<float>(coin);
    // The amount is copied into the callback, so it does not depend on this routine still running
    // when the coins are paid.
    auto pay = [amount] {
        if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(amount);
    };
    if (blast != nullptr) {
        blast->transform()->SetLocalPosition(engine::Vector3::zero());
        blast->Play(pay);
    } else {
        // Without the coin animation the money is added directly, so the reward is not lost.
        pay();
    }
    // Looked up again, as the pointer from before the wait may no longer hold.
    group = GetComponent<engine::CanvasGroup>();
    _takesInput = true;
    if (group != nullptr) group->interactable = true;
    UpdateUI();
}

// Asks Android's package manager for the installed packages and compares names. If the question
// fails the app counts as not installed, which hides its button and its reward.
bool ShareUI::IsInstalled(const std::string& packageName) {
    try {
        platform::JavaObject activity = platform::JavaClass(platform::StandIns::kPlayerClass)
                                            .GetStatic<platform::JavaObject>("currentActivity");
        platform::JavaObject list = activity.Call<platform::JavaObject>("getPackageManager")
                                        .Call<platform::JavaObject>("getInstalledPackages", 0);
        const int n = list.Call<int>("size");
        bool found = false;
        // Scanned in full, as the package manager's list is.
        for (int i = 0; i < n; ++i)
            found =
                list.Call<platform::JavaObject>("get", i).Get<std::string>("packageName") == packageName ||
                found;
        return found;
    } catch (const platform::JavaException& e) {
        engine::Log::Warning(std::string("Installed apps unknown: ") + e.what());
        return false;
    }
}

// Whether a reward is worth a badge now. WhatsApp needs the app, a token and a finished wait,
// Messenger only the app and a token; SMS and mail do not count.
bool ShareUI::CanShareReward() {
    const TimeRecorder* r = Recorder();
    if (r == nullptr) return false;
    if (IsInstalled(kWhatsApp) && WhatsAppTokens() > 0 && SinceLastShare() > oneMinutes) return true;
    return IsInstalled(kMessenger) && r->messengerCoinToken > 0;
}

// Seconds until the next WhatsApp reward. Zero can mean that it is ready or that there is none to
// wait for.
float ShareUI::CanShareRewardTime() {
    if (!IsInstalled(kWhatsApp) || WhatsAppTokens() <= 0) return 0.0f;
    const double left = oneMinutes - SinceLastShare();
    // The upper limit matters when the clock was set back: the time since the share is then
    // negative, and the rest would exceed a full wait.
    return static_cast<float>(std::clamp(left, 0.0, oneMinutes));
}

void ShareUI::SetDailyShareBadge(bool on) {
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance) panel->ShowShareBadge(on);
}
