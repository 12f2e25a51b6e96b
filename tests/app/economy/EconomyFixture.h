#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/util/Clock.h"
#include "mScript/PlayerData/ItemType.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "platform/StandIns.h"
#include "platform/store/Store.h"
#include "tests/game/foundation/BootFixture.h"

// A returning player's headless game: the boot scene, its boot-loader objects (shop, reward popup,
// icon jump, sales manager) made, the stand-in store answering 1 s after an order.
class EconomyTest : public BootTest {
  protected:
    EconomyTest() = default;
    explicit EconomyTest(engine::test::HarnessOptions options) : BootTest(options) {}

    void SetUp() override {
        BootTest::SetUp();
        platform::StandIns::Ensure();
        WriteEntry("PlayerStatus.data", StartingPlayer());
        BeforeBoot();
        Start();
    }

    // What a test sets up before the boot (the platform's settings, say).
    virtual void BeforeBoot() {}

    // What the player record holds before the boot; tests may change it first.
    virtual json StartingPlayer() const {
        return {{"FinishedFirstLevel", true}, {"CurrentFinishedLevelIndex", 12}, {"CurrentMoney", 5000.0}};
    }

    void Start() {
        // The scenes and the pieces made in code (the coin burst among them).
        RegisterGameScenes();
        Boot();
        ASSERT_TRUE(StepUntil(
            [] {
                return Shop::Instance && CheckListManager::Instance && JumpItemIconToBag::instance &&
                       SalesPackageManager::Instance;
            },
            5.0));
        StepFrames(2);
        StoreScript({});
    }

    // Quits (the quit saves run), then starts the game again from its files.
    void Restart() {
        engine::Engine::SendApplicationQuit();
        const engine::EngineConfig config = engine::Engine::config();
        engine::Engine::Shutdown();
        engine::StaticReset::RunAll();
        engine::Engine::Init(config);
        platform::StandIns::Ensure();
        Start();
    }

    static void StoreScript(std::vector<platform::Store::Outcome> script,
                            platform::Store::Outcome then = platform::Store::Outcome::Confirm) {
        platform::Store::Settings s;
        s.answerSeconds = 1.0f;
        s.script = std::move(script);
        s.outcome = then;
        platform::Store::SetSettings(s);
    }

    static bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < end) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static Shop& TheShop() { return *Shop::Instance; }
    static CheckListManager& Popup() { return *CheckListManager::Instance; }
    static SalesPackageManager& Sales() { return *SalesPackageManager::Instance; }
    static float Coins() { return Status().CurrentMoney; }
    static void SetCoins(float coins) { Status().CurrentMoney = coins; }
    static int Count(ItemType type) { return Status().Inventory[type]; }
    static bool Visible(const engine::Ref<engine::UIPanel>& p) { return p && p->IsVisible(); }
    // The coins and items of the saved player record.
    json SavedPlayer() const { return ReadEntry("PlayerStatus.data"); }
    int SavedCount(ItemType type) const {
        const json p = SavedPlayer();
        const std::string key = std::to_string(static_cast<int>(type));
        return p.contains("Inventory") && p["Inventory"].contains(key) ? p["Inventory"][key].get<int>() : -1;
    }
    float SavedCoins() const { return SavedPlayer().value("CurrentMoney", -1.0f); }
};
