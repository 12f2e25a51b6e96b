#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/java/Java.h"

// The bridge to the native update checker: a scene object named "UpdateChecker", made on first use,
// that calls the checker's Java object and receives its configuration messages by name.
class UpdateChecker : public engine::Component {
  public:
    static constexpr const char* kObjectName = "UpdateChecker";

    platform::JavaObject updateChecker;
    std::function<void(const std::string&)> configLoadAction;
    std::function<void(const std::string&)> configFailureAction;

    // The one bridge; made (and kept across scene changes) on first use.
    static UpdateChecker* Instance();

    static void Init(bool debug);
    static void SetLanguage(const std::string& language);
    static void SetUpdateRewardDefault(bool value);
    static int GetUpdateType();
    static int GetInterval();
    static std::string GetUpdateTitle();
    static std::string GetUpdateContent();
    static std::string GetUpdatePositiveBtnText();
    static std::string GetUpdateNegativeBtnText();
    static std::string GetUpdatePackageName();
    static bool HasReward();
    static std::string GetRewardTitle();
    static std::string GetRewardBtnText();
    static std::string GetRewardContent(int coinCount);
    static void ConsumeReward();
    static void LoadConfig();
    static void SetUpdatePushShow(bool launch);
    static void SetUpdatePushOk(bool launch);
    static void SetUpdatePushCancel(bool launch);
    static void SetUpdatePushExit(bool launch);
    static void AddOnConfigLoadListener(std::function<void(const std::string&)> action);
    static void AddOnConfigFailureListener(std::function<void(const std::string&)> action);

    // Messages from the native side.
    void OnConfigLoad(const std::string& config);
    void OnConfigFailure(const std::string& error);

    static void ResetStatics();

  protected:
    void OnDestroy() override;
};
