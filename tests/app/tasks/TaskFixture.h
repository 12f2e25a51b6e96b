#pragma once

#include <initializer_list>
#include <vector>

#include "GameEntry.h"
#include "Task/DailyTaskManager.h"
#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/CheckListManager.h"
#include "platform/StandIns.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/game/Scripts/AdsFixture.h"
#include "tests/game/foundation/BootFixture.h"

// A booted game (its advertising on the test SDK) whose daily-task manager draws from templates
// the test gives.
class TaskTest : public BootTest {
  protected:
    TaskTest() = default;
    explicit TaskTest(engine::test::HarnessOptions options) : BootTest(options) {}

    void SetUp() override {
        BootTest::SetUp();
        UseTestSdk();
    }

    // The whole boot scene with the game's run-time templates (the coin burst among them).
    static void BootGame() {
        RegisterGameScenes();
        Boot();
    }
    // Quits (the quit saves run) and starts the whole game again from its files.
    static void QuitAndRestart() {
        engine::Engine::SendApplicationQuit();
        const engine::EngineConfig config = engine::Engine::config();
        engine::Engine::Shutdown();
        engine::StaticReset::RunAll();
        engine::Engine::Init(config);
        platform::StandIns::Ensure();
        UseTestSdk();
        BootGame();
        ASSERT_TRUE(StepUntil([] { return CheckListManager::Instance && JumpItemIconToBag::instance; }, 5.0));
    }
    // Steps until both kinds of ad are loaded.
    static void WaitForAds() {
        ASSERT_TRUE(StepUntil(
            [] {
                return platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Interstitial) &&
                       platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Rewarded);
            },
            10.0));
    }
    // Steps frames until done() holds (checked after each frame); false after `seconds`.
    static bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < end) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    static float Coins() { return Status().CurrentMoney; }

    // The slot's task, finished, paying `rewards` times `multiplier`.
    static ActiveDailyTaskData& FinishSlot(GeneralDailyTaskType slot, std::vector<SingleItem> rewards,
                                           int multiplier = 1, int target = 5) {
        ActiveDailyTaskData& t = Manager().SlotData(slot);
        t.TaskEventType = slot == GeneralDailyTaskType::EasyTask     ? DailyTaskEventType::ClearCard
                          : slot == GeneralDailyTaskType::HarderTask ? DailyTaskEventType::CollectStar
                                                                     : DailyTaskEventType::UseWild;
        t.GeneralTaskType = slot;
        t.multiplier = multiplier;
        t.TargetToMeet = target;
        t.CurrentNumber = target;
        t.DisplayingNumber = 0;
        t.ExtraData1 = 0;
        t.TargetTime = engine::Clock::Now().AddHours(5);
        t.Rewards = std::move(rewards);
        t.Active = true;
        t.NeedChange = false;
        return t;
    }

    static bool ConfirmationShown() {
        return Manager().ConfirmationUIElement && Manager().ConfirmationUIElement->IsVisible();
    }
    static std::string ConfirmationAmount() {
        return Manager().CollectTestText ? Manager().CollectTestText->text() : std::string();
    }

    static DailyTaskManager& Manager() { return *DailyTaskManager::Instance; }

    static DailyTaskBase Base(DailyTaskEventType kind, GeneralDailyTaskType slot, int target = 5,
                              float hours = 4.0f,
                              std::vector<SingleItem> rewards = {SingleItem(ItemType::Coin, 40)},
                              int from = 1, int to = 1) {
        DailyTaskBase b;
        b.TaskEventType = kind;
        b.GeneralTaskType = slot;
        b.TargetToMeet = target;
        b.TargetTime = hours;
        b.Rewards = std::move(rewards);
        b.StartRange = from;
        b.EndRange = to;
        return b;
    }

    // One template for every kind a pool can hold, each on its own slot.
    static std::vector<DailyTaskBase> AllBases() {
        using K = DailyTaskEventType;
        using S = GeneralDailyTaskType;
        std::vector<DailyTaskBase> bases;
        for (K k :
             {K::ClearCard, K::PlayGame, K::PlayGameInCurrentIsland, K::WinCoin, K::ClearSpecificNumber})
            bases.push_back(Base(k, S::EasyTask));
        for (K k : {K::WinGameInCurrentIsland, K::CollectStar})
            bases.push_back(Base(k, S::HarderTask));
        for (K k : {K::UseWild, K::UseLightning})
            bases.push_back(Base(k, S::PayingTask));
        return bases;
    }

    static void UseBases(std::vector<DailyTaskBase> bases) { Manager().DailyTaskBases = std::move(bases); }

    // Only `kind` may be drawn: every other kind is out of tokens.
    static void OnlyKind(DailyTaskEventType kind) {
        for (auto& [k, tokens] : Manager().DataNeedToSave.TokenDict)
            tokens = k == kind ? 100 : 0;
    }

    // A new player whose period began `days` ago.
    static void NewUserSince(double days) {
        Status().newUserTask = true;
        Status().newUserTaskOver = false;
        Status().FirstOpenAppTime = engine::Clock::Now().AddDays(-days);
    }

    static ActiveDailyTaskData Task(DailyTaskEventType kind, int target, int extra = 0, int day = 0,
                                    std::vector<SingleItem> rewards = {SingleItem(ItemType::Coin, 100)}) {
        ActiveDailyTaskData t;
        t.TaskEventType = kind;
        t.TargetToMeet = target;
        t.ExtraData1 = extra;
        t.multiplier = day;
        t.Rewards = std::move(rewards);
        t.Active = true;
        return t;
    }
};
