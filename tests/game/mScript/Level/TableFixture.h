#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameEntry.h"
#include "Scenes/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedPlayer.h"

// One card of a test layout, in layout units (1028 x 760; y grows downward).
struct LayoutCard {
    int id = 0;
    float x = 514.0f, y = 300.0f, z = 0.0f;
    std::vector<int> covers;  // ids of the cards lying on this one
    int rank = 0;             // 1..13, 0 for a random one
    std::string suit;         // "c", "d", "h", "s", or empty
    std::string type;         // "", "r", "dr", "w", "d", ...
    int faceUp = 1;
    bool sand = false, water = false;
};

inline LayoutCard At(int id, float x, float y, float z, std::vector<int> covers, int rank, std::string suit,
                     std::string type = "") {
    LayoutCard c;
    c.id = id;
    c.x = x;
    c.y = y;
    c.z = z;
    c.covers = std::move(covers);
    c.rank = rank;
    c.suit = std::move(suit);
    c.type = std::move(type);
    return c;
}

// A stock entry of a fixed stock: {"n", rank, suit} or a special kind ("w", "l", ...).
struct StockCard {
    std::string type = "n";
    int rank = 1;
    std::string suit = "c";
};

// The real game, headless: boots, opens the island, then plays test levels in the level scene.
class TableTest : public engine::test::EngineTest {
  protected:
    explicit TableTest(engine::test::HarnessOptions options = {}) : EngineTest(options) {}

    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        Step();
        transitor = SceneTransitor::Instance();
        status = PlayerStatusData::Instance;
        ASSERT_NE(transitor, nullptr);
        ASSERT_NE(status, nullptr);
    }
    void TearDown() override {
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
    }

    static bool RunUntil(const std::function<bool()>& pred, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    static bool InScene(const char* name) { return engine::SceneManager::activeSceneName() == name; }
    // No scene change runs and the door is open: a new request is taken.
    bool Idle() const { return !transitor->LoadingScene() && transitor->_animationFinished; }
    static LevelManager* Table() { return engine::GameObject::FindObjectOfType<LevelManager>(); }
    static bool Dealt(LevelManager* table) {
        return table != nullptr && table->FlyCardCount == 0 && !table->_pool.empty() &&
               ScriptedPlayer::Ready(*table);
    }

    // The island's own pop-ups, offers and tutorials are seen or not due: they would stay over the table.
    void QuietIsland() {
        status->FinishedFirstLevel = true;
        status->ShownStarBox = true;
        status->ShowMasterLevel = true;
        // Wins raise the mercy gift's allowance: taken far beyond it, it never comes due here.
        status->TimesReceivedMercyGift = 1 << 20;
        status->TimesReceivedUserSaverGift = status->TotalTimesForUserSaverGift;
        status->hasRateUs = true;
        for (int t = 1; t <= 9; ++t)
            status->Recorder.SetSalesToken(static_cast<SalesType>(t), 0, true);
        // The free-booster picker beyond level 40 waits for a tap of its own.
        status->Recorder.freePropToken = 0;
    }

    // A returning player on the island, the launch over.
    void OpenIsland() {
        QuietIsland();
        ASSERT_TRUE(RunUntil([&] { return InScene("island") && Idle(); }));
    }

    // The level's table once it is dealt and takes input.
    LevelManager* Open(const std::shared_ptr<LevelInfo>& level) {
        if (!InScene("island") && !InScene("level")) OpenIsland();
        QuietIsland();
        levels.push_back(level);
        transitor->LoadLevel(level.get(), 0, false);
        if (!RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); })) return nullptr;
        CloseMapTutorial();
        return Table();
    }

    // A map tutorial that began as the level was chosen is closed, as the player would have.
    static void CloseMapTutorial() {
        InMapTutorial* tutorial = InMapTutorial::Instance;
        if (tutorial == nullptr || !tutorial->_shown) return;
        tutorial->HideTutorial([] {});
        RunUntil([&] { return !tutorial->DarkMaskedImage || !tutorial->DarkMaskedImage->activeSelf(); }, 200);
    }

    // A level asset with the layout's own cards and, when given, its own stock.
    static std::shared_ptr<LevelInfo> Level(const std::vector<LayoutCard>& cards,
                                            const std::vector<StockCard>& stock, int index = 20,
                                            int handCount = 10) {
        using nlohmann::json;
        json list = json::array();
        for (const LayoutCard& c : cards) {
            json e = {{"i", c.id},   {"x", c.x},    {"y", c.y},    {"z", c.z}, {"u", c.faceUp},
                      {"a", c.rank}, {"s", c.suit}, {"t", c.type}, {"r", 0}};
            e["v"] = c.covers.empty() ? json::array({-1}) : json(c.covers);
            if (c.sand) e["b"] = 2;
            if (c.water) e["h"] = 2;
            list.push_back(e);
        }
        auto info = std::make_shared<LevelInfo>();
        info->levelIndex = index;
        info->cost = 100;
        info->time = 120;
        info->handCardCount = handCount;
        info->DrawSpecificPool = true;
        info->RepeatType = RepeatType::RepeatTillFinish;
        info->TotalSpecialCardCount = 0;
        info->BGBundleName = "bg1bundle";
        info->BGname = "bg1";
        info->LevelDataText = json{{"f", {{"p", 0}, {"n", json::array()}, {"cards", list}}}}.dump();
        if (!stock.empty()) {
            json hand = json::array();
            for (const StockCard& s : stock)
                hand.push_back({{"type", s.type}, {"rank", s.rank}, {"dsuit", s.suit}});
            info->DrawSpecificHand = true;
            info->HandCardDataText = json{{"HandCards", hand}}.dump();
        }
        return info;
    }

    static NormalCard* Normal(LevelManager* table, int id) {
        return dynamic_cast<NormalCard*>(table->getPoolCard(id));
    }
    static int RankOf(Card* card) {
        auto* n = dynamic_cast<NormalCard*>(card);
        return n ? static_cast<int>(n->CardData.Rank) : -1;
    }

    // A tap at the card's middle, then the frames until the table takes input again.
    static void Tap(Card* card, int settleFrames = 120) {
        ScriptedPlayer::Tap(card);
        Step();
        for (int i = 0; i < settleFrames; ++i) {
            LevelManager* table = Table();
            if (table != nullptr && ScriptedPlayer::Ready(*table)) break;
            Step();
        }
    }

    // The level screen without its look: its prices, flags and counts only.
    static void UseBareScreen() {
        engine::Templates::Register(LevelScene::kScreenTemplate, [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("LevelScreen", parent);
            auto* screen = go->AddComponent<LevelUIManager>();
            auto panel = [go](const char* name) {
                engine::GameObject* p =
                    engine::GameObject::Create<engine::RectTransform>(name, go->transform());
                auto* ui = p->AddComponent<engine::UIPanel>();
                ui->startHidden = true;
                return ui;
            };
            screen->CardCaseElement = engine::Ref<engine::UIPanel>(panel("CardCase"));
            engine::UIPanel* totem = panel("Totem");
            screen->TotemElement = engine::Ref<engine::UIPanel>(totem);
            auto* row = totem->gameObject()->AddComponent<TotemButton>();
            for (int i = 0; i < 4; ++i)
                row->backgrouds.emplace_back(
                    engine::GameObject::Create<engine::RectTransform>("Slot", totem->transform())
                        ->AddComponent<engine::Image>());
            return go;
        });
    }
    static PlayerMoneyManager& Money() { return *PlayerMoneyManager::Instance(); }
    static PersistentData& Persistent() { return *PersistentData::Instance(); }
    // Every card object of the table and the stock, and the waste.
    static std::vector<Card*> DealtCards(LevelManager* table) {
        std::vector<Card*> cards;
        for (const auto& r : table->_pool)
            if (r) cards.push_back(r.get());
        for (const auto& r : table->_stock)
            if (r) cards.push_back(r.get());
        for (const auto& r : table->_stack)
            if (r) cards.push_back(r.get());
        return cards;
    }

    SceneTransitor* transitor = nullptr;
    PlayerStatusData* status = nullptr;
    std::vector<std::shared_ptr<LevelInfo>> levels;
};
