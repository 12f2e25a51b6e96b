#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/java/Java.h"

// The share window: the invitation sent through WhatsApp, Messenger, SMS or e-mail, paid in coins
// when the share starts (nothing confirms a message went out). WhatsApp pays three times a day,
// 3000, 2000 then 1000 coins, each at least 3 minutes after the one before; Messenger pays 3000 and
// SMS and e-mail 500 each, once a day. Made once from "UIE - Share".
class ShareUI : public engine::Component {
  public:
    static constexpr const char* kWhatsApp = "com.whatsapp";
    static constexpr const char* kMessenger = "com.facebook.orca";
    // The pause between rewarded WhatsApp shares (called one minute, three in fact).
    static constexpr double oneMinutes = 180.0;
    // The badge's normal look; any other sprite means the pause runs.
    static constexpr const char* kNormalBadge = "red";

    std::string shareText = DefaultShareText();
    platform::JavaObject activity;
    std::string Intent = "android.content.Intent";
    engine::Ref<engine::GameObject> whatsApp;
    engine::Ref<engine::GameObject> messenger;
    engine::Ref<engine::Text> whatsAppCoinText;
    engine::Ref<engine::Text> whatsAppCountText;
    engine::Ref<engine::Image> whatsAppCountBg;
    std::string grayBg = "grey";
    engine::Ref<engine::Text> whatsAppTimeText;
    engine::Ref<engine::GameObject> whatsAppCoin;
    engine::Ref<engine::GameObject> messengerCoin;
    engine::Ref<engine::GameObject> emailCoin;
    engine::Ref<engine::GameObject> textCoin;
    engine::Ref<engine::UIPanel> uIElement;
    std::array<int, 3> coins{1000, 2000, 3000};
    bool showWhatsapp = false;
    bool showMessenger = false;

    void Show();
    void Close();
    void ShareWhatsapp();
    void ShareMessenger();
    void ShareSMS();
    void ShareEmail();
    void UpdateUI();
    void Check();

    static bool IsInstalled(const std::string& packageName);
    static bool CanShareReward();
    // Seconds left of the pause after a rewarded WhatsApp share; 0 when none runs, WhatsApp is
    // missing or no reward is left today.
    static float CanShareRewardTime();

    static std::string DefaultShareText();
    bool countdownRunning() const { return _countdown.isRunning(); }

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine CountDown();
    engine::Routine ShowCoin(int coin);
    bool BadgeNormal() const;
    void StartIntent(const std::string& component, const std::string& componentClass, bool chooser);
    static void SetDailyShareBadge(bool on);

    engine::RoutineHandle _countdown;
    bool _takesInput = true;
};
