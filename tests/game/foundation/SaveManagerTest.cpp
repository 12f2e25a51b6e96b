/*
 * Checks what the save files bring back, by booting the game on a temporary record and comparing
 * live state with what was written. Most tests follow one path: write or edit a file, boot, look
 * at the live records, tear down. A boot loads the files, so an edit has to be on disk before it,
 * or be followed by an explicit load. Tables of cases share one pristine entry that each case
 * copies and edits. The last tests cover the boot scene and the directly written progress text.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveJson.h"
#include "mScript/PlayerData/PlayerStatusFields.h"

namespace {

using json = nlohmann::json;

// The status fields a load copies from the file, listed here on their own (not taken from the
// code's list, so a field dropped there shows).
const std::vector<std::string> kCopyFields = {
    "UserName",
    "CurrentCardThemeIndex",
    "TotalStars",
    "CurrentFinishedLevelIndex",
    "CurrentFinishedLevelName",
    "CurrentMoney",
    "MusicVolumeOn",
    "SFXVolumeOn",
    "TimesReceivedMercyGift",
    "TimesReceivedUserSaverGift",
    "ConsecutiveSignIn",
    "LotteryTimes",
    "ReceivedNewPlayerGift",
    "ReceivedNewPlayerGift5",
    "ReceivedNewPlayerGift10",
    "ReceivedNewPlayerGift20",
    "AddCardTimes",
    "AdAddCardTimes",
    "First3TimesAddCard",
    "PlayerClickLevelIndex",
    "SetNotificationTime",
    "AddCardSamePriceStartTime",
    "DiscountLightningStartTime",
    "DiscountWildStartTime",
    "AddCardVideoStartTime",
    "CurrentDay",
    "TodayFirstLoginGame",
    "FirstLoginGameTime",
    "NotificationTime",
    "WildTaskTime",
    "LightningTaskTime",
    "FirstOpenAppTime",
    "newUserTask",
    "newUserTaskOver",
    "FinishedFirstLevel",
    "GetFirstFreeUndo",
    "GetTwoWildCards",
    "ShownDailyTask",
    "ShowMasterLevel",
    "CurrentMasterLevel",
    "FirstInsufficientCoin",
    "VideoBarCount",
    "VideoBarCoinCounts",
    "isMasterLevel",
    "MasterLevelLottery",
    "MasterFullScreenAd",
    "MasterLevelIndexForJump",
    "hasMasterTutorial",
    "hasCardCaseTutorial",
    "hasTotemTutorial",
    "hasNewMasterTutorial",
    "TotalRateUsTimes",
    "hasRateUs",
    "hasFeedBackUs",
    "hasFirstRateUs",
    "CanRateUs",
    "RateDayPast",
    "WinTimes",
    "ControlParameters",
    "SubSequenceLength",
    "CreateSequenceMethod",
    "SubSequenceProbability",
    "RandomCardPercentage",
    "UserType",
    "UserCardType",
    "UserCardColorType",
    "NewUserScore",
    "Add3CardWildScore",
    "isFirstAdd3",
    "ATaskDuringLevelNum",
    "BTaskDuringLevelNum",
    "CTaskDuringLevelNum",
    "hasATask",
    "hasBTask",
    "hasCTask",
    "CollectStarNum",
    "NewStarNum",
    "ShownStarBox",
    "NeedPlayAdTime",
    "NeedPlayAdFirstTimes",
    "ShowFirst",
    "ShowSecond",
    "ShowSecondTime",
    "CurrentCost",
    "PlayOk",
    "FirstSignIn",
    "DayInRow",
    "UseWildCount",
    "MaxStreakLength",
    "MinFinishTime",
    "UseBoosterCount",
    "FinishQuestCount",
    "TotalPortraitNum",
    "needHat",
    "NextSaleImage",
    "FinishFirstBuy",
    "ShowFirstBuy",
    "AddCardTimesForSale",
    "itemTypes",
    "shopMode",
    "videoRewardTest",
    "level1RemoveBox",
    "TestLevel_21_80",
    "levelWinCountForAd",
    "levelLostCountForAd",
    "masterWinCountForAd",
    "masterLostCountForAd",
    "atlantisCountForAd",
    "FirstRandomItem",
    "BonusVideoTest",
    "MasterTest",
    "canShowInbox",
    "ShowSkillGuide",
    "UpdateRes",
    "NewUserFristClick",
    "FirstSBFromBoat",
    "FreeBoosterTest",
    "videoAdCount",
    "interAdCount",
    "whatsAppCoinClickTime",
    "CurrentPear",
    "FirstOpenAtlantis",
};

// A value of the same type that differs from v.
json Changed(const json& v) {
    // Booleans flip, whole numbers move by 7, fractions by 0.5, and strings grow by one letter, so
    // true becomes false and 3 becomes 10. The type is kept because a load can refuse a value of
    // the wrong kind, which would look like a field that was not copied.
    if (v.is_boolean()) return !v.get<bool>();
    if (v.is_number_integer()) return v.get<long long>() + 7;
    if (v.is_number_float()) return v.get<double>() + 0.5;
    if (v.is_string()) return v.get<std::string>() + "x";
    if (v.is_array()) {
        json a = json::array();
        // Elements are changed one by one, so [1, 2] becomes [8, 9] with the same length. An empty
        // array therefore comes back empty.
        for (const json& e : v)
            a.push_back(Changed(e));
        return a;
    }
    // Null and objects come back as they are.
    return v;
}

// Adds three things to the boot fixture: reading a live status field by name, listing what a load
// set aside, and producing a pristine status entry for tests to edit.
class SaveTest : public BootTest {
  protected:
    // Turns the live status into the same JSON form the file uses, so a field can be compared
    // directly with a file entry. The whole record is written on each call and one key picked out;
    // a name found in neither field list gives null.
    json StatusOf(const char* field) {
        json all = json::object();
// The field name serves both as the JSON key and as the member to read, so the two can't drift
// apart. Both lists are expanded because tests also ask for fields that a load must not copy.
#define PUT(f) all[#f] = SaveJson::Write(Status().f);
        PLAYER_STATUS_COPY_FIELDS(PUT)
        PLAYER_STATUS_OTHER_FIELDS(PUT)
#undef PUT
        return all[field];
    }
    // What was set aside: damaged files, and folders found where a file should be.
    static std::vector<std::string> AsideFiles() {
        std::vector<std::string> out;
        for (const std::string& f : engine::Files::ListFiles(engine::Paths::persistentDataPath())) {
            // Set-aside entries are recognised by ".bad" in the name, whatever suffix follows it.
            if (f.find(".bad") != std::string::npos) out.push_back(engine::Files::FileName(f));
        }
        for (const std::string& d : AsideDirs())
            out.push_back(engine::Files::FileName(d));
        return out;
    }
    // Returns full paths, unlike AsideFiles, because the cleanup passes them straight to Delete.
    static std::vector<std::string> AsideDirs() {
        std::vector<std::string> out;
        // With an error code the iterator becomes an end iterator on failure, so a folder that
        // can't be opened gives an empty list instead of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(engine::Paths::persistentDataPath(), ec)) {
            if (e.is_directory() && e.path().filename().string().find(".bad") != std::string::npos)
                out.push_back(e.path().string());
        }
        return out;
    }
    // The status entry a fresh record writes, stamped today so a reload makes no new day.
    json FreshStatusEntry() {
        // Gets the entry from a real save instead of a hand-written one, so it holds whatever the
        // record currently writes.
        Boot();
        Saves().SavePlayerData();
        json entry = ReadEntry("PlayerStatus.data");
        entry["Recorder"]["LastDailyLogin"] = engine::Clock::Now().Date().Ticks();
        TearDownBoot();
        // The file goes after the entry is read and the boot torn down, so the caller's next boot
        // finds no status file unless the test writes one.
        engine::Files::Delete(SavePath("PlayerStatus.data"));
        return entry;
    }
};

// With no files on disk the boot values must stand, and the boot itself must not create any of the
// four files; the first write comes with the first frame.
TEST_F(SaveTest, AFreshInstallKeepsTheBootValuesAndRollsTheDayOnce) {
    Boot();
    for (const char* f : {"PlayerStatus.data", "Save.data", "LotteryInfo.data", "DailyTask.data"}) {
        EXPECT_FALSE(engine::Files::FileExists(SavePath(f))) << f;
    }
    EXPECT_TRUE(Status().MusicVolumeOn && Status().SFXVolumeOn);
    EXPECT_EQ(Status().Inventory.size(), 14u);
    EXPECT_EQ(Status().InUseInventory.size(), 14u);
    EXPECT_GE(Status().PortraitIsUnLock.size(), 53u);
    ASSERT_EQ(Status().Recorder.SalesDatas.size(), 9u);
    // Offers are ordered by type and types count from 1, so position 0 holds type 1 and position 8
    // holds type 9.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<int>(Status().Recorder.SalesDatas[i].SalesType), i + 1);
    EXPECT_EQ(Status().JACKPOT_Multiples, PlayerStatusData::StartingJackpotBag());
    EXPECT_GT(Money().ChangeFrequency, 0);
    EXPECT_GT(Money().ChangeTotalTime, 0.0f);
    const ProgressionData& p = Progress();
    EXPECT_EQ(p.areaList.size(), p.areaNames.size());
    // These lists run side by side by area index, so a length that differs would pair an area with
    // the wrong name or article.
    EXPECT_EQ(p.atlantisArticleProgress.size(), p.areaList.size());
    EXPECT_GE(p.atlantisLevelProgress.size(), 3400u);
    // The start of the game is the one open spot among those checked: area 0 and its level 0 are
    // open, while level 1 and area 1 are locked.
    EXPECT_FALSE(p.areaList[0].Locked);
    EXPECT_FALSE(p.areaList[0].levelProgressionDatas[0].Locked);
    EXPECT_TRUE(p.areaList[0].levelProgressionDatas[1].Locked);
    EXPECT_TRUE(p.areaList[1].Locked);
    // The roll-over of a first start.
    EXPECT_EQ(Status().Recorder.LastDailyLogin, engine::Clock::Now().Date());
    EXPECT_EQ(Status().DayInRow, 1);
    EXPECT_EQ(Status().CurrentDay, 1);
    // The count is the finished level index divided by 20, plus 1, so any index from 0 to 19 gives
    // 1.
    EXPECT_EQ(Status().TotalTimesForMercyGift, 1);
    // The coin bar's first frame writes the status file.
    Step();
    EXPECT_TRUE(engine::Files::FileExists(SavePath("PlayerStatus.data")));
}

// Changes copied and uncopied fields alike in the file. After the boot, copied fields must match
// the file and the others must match the fresh entry, so both a missing copy and an unwanted one
// show up.
TEST_F(SaveTest, EveryCopiedStatusFieldIsRestoredAndEveryOtherKeepsItsStartingValue) {
    json entry = FreshStatusEntry();
    // Keeps the values from before the edits, as the reference for fields that a load must leave
    // alone.
    const json fresh = entry;
    for (const std::string& f : kCopyFields)
        entry[f] = Changed(entry[f]);
    // These are saved but not restored. They are altered here too, since an unchanged value could
    // not tell a copy from no copy.
    for (const char* f : {"TotalTimesForMercyGift", "TotalTimesForUserSaverGift", "changeHandStrategy",
                          "FirstShowUsertask", "SignTimeCount", "ForceUseSpecicalPool", "lockFreeCoin",
                          "starboxRandomItem", "starboxMoneyCount"}) {
        entry[f] = Changed(entry[f]);
    }
    // The loop above flipped this flag along with the rest, so it is set by hand to go with the
    // login stamp of today.
    entry["TodayFirstLoginGame"] = false;  // stamped already today
    WriteEntry("PlayerStatus.data", entry);
    Boot();
    for (const std::string& f : kCopyFields) {
        ASSERT_FALSE(fresh[f].is_null()) << f << " is not saved";
        EXPECT_EQ(StatusOf(f.c_str()), entry[f]) << f;
    }
    // TotalTimesForMercyGift was altered as well but is missing here, because the load works it
    // out anew instead of leaving the starting value; it is checked below.
    for (const char* f :
         {"TotalTimesForUserSaverGift", "changeHandStrategy", "FirstShowUsertask", "SignTimeCount",
          "ForceUseSpecicalPool", "lockFreeCoin", "starboxRandomItem", "starboxMoneyCount"}) {
        EXPECT_EQ(StatusOf(f), fresh[f]) << f;
    }
    // Integer division: a finished level index of 7 gives 7 / 20 + 1 = 1, and 45 gives 3. The
    // altered number in the file must have no influence.
    EXPECT_EQ(Status().TotalTimesForMercyGift, Status().CurrentFinishedLevelIndex / 20 + 1);
}

// One case for each rule by which the status entry is merged into the live record: by key, by
// position, replaced whole, or kept when the file has nothing usable.
TEST_F(SaveTest, StatusMergeRules) {
    // The edit works on a copy of the fresh entry before the boot, and the check looks at the live
    // record after it.
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::function<void()> check;
    };
    const json fresh = FreshStatusEntry();
    const Case cases[] = {
        {"inventory by key",
         [](json& e) {
             // The nested braces build a JSON object with key "5", the number of ItemType::Axe.
             // Only that count changes; the other 13 items stay, so the size is still 14.
             e["Inventory"] = {{"5", 4}};
         },
         [] {
             EXPECT_EQ(Status().Inventory[ItemType::Axe], 4);
             EXPECT_EQ(Status().Inventory.size(), 14u);
         }},
        {"booster refunded outside a level",
         [](json& e) {
             // Key 7 is the hammer. Two are in stock and one is switched on, so with IsInGame
             // false the load gives one back: 2 + 1 = 3, and the switch is cleared.
             e["Inventory"] = {{"7", 2}};
             e["InUseInventory"] = {{"7", true}};
             e["IsInGame"] = false;
         },
         [] {
             EXPECT_EQ(Status().Inventory[ItemType::Hammer], 3);
             EXPECT_FALSE(Status().InUseInventory[ItemType::Hammer]);
         }},
        {"booster kept when the game ended inside a level",
         [](json& e) {
             // The same stock as in the case above, but IsInGame is true, so the booster counts as
             // spent and the stock stays at 2. Both the switch and the in-game flag are still
             // cleared, otherwise a later load could act on them again.
             e["Inventory"] = {{"7", 2}};
             e["InUseInventory"] = {{"7", true}};
             e["IsInGame"] = true;
         },
         [] {
             EXPECT_EQ(Status().Inventory[ItemType::Hammer], 2);
             EXPECT_FALSE(Status().InUseInventory[ItemType::Hammer]);
             EXPECT_FALSE(Status().IsInGame);
         }},
        {"portraits by position, shorter file",
         [](json& e) {
             // Two entries in the file overwrite positions 0 and 1; the live list keeps its 53
             // entries.
             e["PortraitIsUnLock"] = {false, true};
         },
         [] {
             EXPECT_FALSE(Status().PortraitIsUnLock[0]);
             EXPECT_TRUE(Status().PortraitIsUnLock[1]);
             EXPECT_EQ(Status().PortraitIsUnLock.size(), 53u);
         }},
        {"portraits by position, longer file",
         [](json& e) { e["PortraitIsUnLock"] = std::vector<bool>(60, true); },
         [] {
             // The live list sets the length: of the 60 entries in the file the first 53 are used
             // and the last 7 dropped.
             EXPECT_EQ(Status().PortraitIsUnLock.size(), 53u);
             EXPECT_TRUE(Status().PortraitIsUnLock[52]);
         }},
        {"empty portrait name kept out", [](json& e) { e["CurrentPortraitName"] = ""; },
         [] { EXPECT_EQ(Status().CurrentPortraitName, "1"); }},
        {"sales images replaced when present",
         [](json& e) {
             e["SalesImage"] = {{"3", "sale3"}};
         },
         [] { EXPECT_EQ(Status().SalesImage.at(SalesType::LightningSale), "sale3"); }},
        {"empty jackpot bag gets the starting bag", [](json& e) { e["JACKPOT_Multiples"] = json::array(); },
         [] { EXPECT_EQ(Status().JACKPOT_Multiples, PlayerStatusData::StartingJackpotBag()); }},
        {"jackpot bag from the file",
         [](json& e) {
             // A bag that isn't empty replaces the live one whole. Merging by position would leave
             // old multiples behind the two 4s.
             e["JACKPOT_Multiples"] = {4, 4};
         },
         [] {
             EXPECT_EQ(Status().JACKPOT_Multiples, (std::vector<int>{4, 4}));
         }},
        {"offers added since the save are appended",
         [](json& e) {
             // The file knows two offers and the game nine. Positions 0 and 1 come from the file,
             // and types 3 to 9 are appended from the live list, so the order by type holds:
             // position 2 is type 3 and position 8 is the last offer.
             e["Recorder"]["SalesDatas"] = {{{"SalesType", 1}, {"SalesStartingTime", 5}, {"TokenCount", 0}},
                                            {{"SalesType", 2}, {"SalesStartingTime", 5}, {"TokenCount", 0}}};
         },
         [] {
             const auto& sales = Status().Recorder.SalesDatas;
             ASSERT_EQ(sales.size(), 9u);
             EXPECT_EQ(sales[0].TokenCount, 0);
             EXPECT_EQ(sales[1].SalesStartingTime.Ticks(), 5);
             EXPECT_EQ(sales[2].SalesType, SalesType::LightningSale);
             EXPECT_EQ(sales[8].SalesType, SalesType::dontgiveup);
         }},
        {"a file without a time record keeps the live one", [](json& e) { e.erase("Recorder"); },
         [] {
             EXPECT_EQ(Status().Recorder.SalesDatas.size(), 9u);
             // Comparing for equality with Now() needs a clock that gives the same time at boot
             // and here.
             EXPECT_EQ(Status().Recorder.LastGetGift, engine::Clock::Now());
         }},
        {"a finished sign-in week starts again on a new day",
         [](json& e) {
             e["ConsecutiveSignIn"] = 7;
             // Dated yesterday, so the load sees a new day, and a full week of 7 goes back to 0.
             // The next case keeps today's stamp with the same 7, and there the 7 must survive.
             e["Recorder"]["LastDailyLogin"] = engine::Clock::Now().Date().AddDays(-1).Ticks();
         },
         [] { EXPECT_EQ(Status().ConsecutiveSignIn, 0); }},
        {"the sign-in day is copied last", [](json& e) { e["ConsecutiveSignIn"] = 7; },
         [] { EXPECT_EQ(Status().ConsecutiveSignIn, 7); }},
        {"a field the file lacks keeps its live value", [](json& e) { e.erase("MusicVolumeOn"); },
         [] { EXPECT_TRUE(Status().MusicVolumeOn); }},
    };
    // The file is written before Boot because the boot reads it, and TearDownBoot ends each round
    // so that no live value leaks into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json entry = fresh;
        c.edit(entry);
        WriteEntry("PlayerStatus.data", entry);
        Boot();
        c.check();
        TearDownBoot();
    }
}

// Loads onto a running game in which the item has no count at all. The refund must then make the
// entry and count from 0, giving 1.
TEST_F(SaveTest, ARefundForAnItemTheRecordLacksCreatesItsCount) {
    json entry = FreshStatusEntry();
    entry["InUseInventory"] = {{"13", true}};
    entry["IsInGame"] = false;
    // Without this key the file can't put the count back, so the refund is the one source of the 1
    // checked below.
    entry.erase("Inventory");
    Boot();
    // Done after the boot, because the boot fills the inventory; the entry is written after it
    // too, so that the explicit load below is what reads it.
    Status().Inventory.erase(ItemType::Photoscope);
    WriteEntry("PlayerStatus.data", entry);
    Saves().LoadPlayerData();
    ASSERT_EQ(Status().Inventory.count(ItemType::Photoscope), 1u);
    EXPECT_EQ(Status().Inventory[ItemType::Photoscope], 1);
    EXPECT_FALSE(Status().InUseInventory[ItemType::Photoscope]);
}

// The same table form for the progress record. The base entry comes from a game with some
// progress, so that a value taken from the file can be told from a fresh one.
TEST_F(SaveTest, ProgressMergeRules) {
    Boot();
    Persistent().SetCurrentLevelIndex(3);
    // Level 3 of area 0 is unlocked, with two of three stars, 2 wins and 5 plays. The cases below
    // look for these numbers or for their fresh counterparts.
    Progress().areaList[0].levelProgressionDatas[3] = {false, {true, true, false}, {}, 0, 2, 5};
    Progress().SetAtlantisLevelPass(2, 2);
    // A value other than DoNothing, so that the first case can show a load does not bring a
    // pending step back.
    Progress()._nextOperation = NextOperation::GoToNextArea;
    Saves().SavePersistentData();
    const json fresh = ReadEntry("Save.data");
    TearDownBoot();
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"levels by position and the current level", [](json&) {},
         [] {
             const LevelProgressionData& l = Progress().areaList[0].levelProgressionDatas[3];
             EXPECT_FALSE(l.Locked);
             EXPECT_EQ(l.Star, (StarStruct{true, true, false}));
             EXPECT_EQ(l.WinningTimes, 2);
             EXPECT_EQ(l.TotalPlayTimes, 5);
             EXPECT_EQ(Persistent().GetCurrentLevelIndex(), 3);
             EXPECT_EQ(Progress().GetAtlantisLevelPass(2), 2);
             EXPECT_EQ(Progress()._nextOperation, NextOperation::DoNothing);
         }},
        {"more areas in the file",
         [](json& e) {
             // Five more areas than the game has. The surplus must not stop the load or disturb
             // the areas that exist.
             auto& areas = e["playerProgresionData"]["areaList"];
             for (int i = 0; i < 5; ++i)
                 areas.push_back(areas[0]);
         },
         [] { EXPECT_TRUE(Progress().areaList[1].Locked); }},
        {"fewer areas in the file",
         [](json& e) {
             // Leaves areas 0 and 1 in the file and unlocks area 1. Area 1 then follows the file,
             // while area 2 keeps its live state, locked and with its level list intact.
             auto& areas = e["playerProgresionData"]["areaList"];
             areas.erase(areas.begin() + 2, areas.end());
             areas[1]["Locked"] = false;
         },
         [] {
             EXPECT_FALSE(Progress().areaList[1].Locked);
             EXPECT_TRUE(Progress().areaList[2].Locked);
             EXPECT_FALSE(Progress().areaList[2].levelProgressionDatas.empty());
         }},
        {"no master area",
         [](json& e) {
             e["playerProgresionData"]["MasterArea"]["CurrentLevelIndex"] = 7;
             e["playerProgresionData"].erase("MasterArea");
         },
         [] { EXPECT_EQ(Persistent().GetCurrentMasterLevelIndex(), 0); }},
        {"indices past the live lists are clamped",
         [](json& e) {
             // The dictionary maps a world to its current area, with the keys as text. World 0
             // points to area 1, and there 9999 is brought down to the last level, the list size
             // minus 1. The master index is limited in the same way by its own list.
             auto& p = e["playerProgresionData"];
             p["CurrentWorldIndex"] = 0;
             p["CurrentAreaDict"] = {{"0", 1}};
             p["areaList"][1]["CurrentLevelIndex"] = 9999;
             p["MasterArea"]["CurrentLevelIndex"] = 999999;
         },
         [] {
             EXPECT_EQ(Persistent().GetCurrentAreaIndex(), 1);
             EXPECT_EQ(Persistent().GetCurrentLevelIndex(),
                       static_cast<int>(Progress().areaList[1].levelProgressionDatas.size()) - 1);
             EXPECT_EQ(Persistent().GetCurrentMasterLevelIndex(),
                       static_cast<int>(Progress().MasterArea.levelProgressionDatas.size()) - 1);
         }},
        {"a world past the live list", [](json& e) { e["playerProgresionData"]["CurrentWorldIndex"] = 99; },
         [] {
             EXPECT_EQ(Persistent().GetCurrentWorldIndex(),
                       static_cast<int>(Progress().worldNames.size()) - 1);
         }},
        {"values of the wrong kind keep the live ones",
         [](json& e) {
             auto& p = e["playerProgresionData"];
             // Each wrong value is refused on its own: the lock and the win count of this level
             // keep their live values, while its 5 plays, which are valid, are still read.
             p["areaList"][0]["levelProgressionDatas"][3]["Locked"] = "no";
             // A count with a fraction is not cut down to 1; the live 0 stays.
             p["areaList"][0]["levelProgressionDatas"][3]["WinningTimes"] = 1.5;
             p["areaList"][1]["Locked"] = 0;
             // The key "zero" is not a number and is skipped, while the pair "0" to 2 beside it is
             // still used.
             p["CurrentAreaDict"] = {{"zero", 3}, {"0", 2}};
             // A bad element keeps its place: position 1 stays at its live 0 and the 2 lands at
             // position 2, not one place earlier.
             p["atlantisLevelProgress"] = {1, "x", 2};
         },
         [] {
             const LevelProgressionData& l = Progress().areaList[0].levelProgressionDatas[3];
             EXPECT_TRUE(l.Locked);
             EXPECT_EQ(l.WinningTimes, 0);
             EXPECT_EQ(l.TotalPlayTimes, 5);
             EXPECT_TRUE(Progress().areaList[1].Locked);
             EXPECT_EQ(Persistent().GetCurrentAreaIndex(), 2);
             EXPECT_EQ(Progress().atlantisLevelProgress[0], 1);
             EXPECT_EQ(Progress().atlantisLevelProgress[1], 0);
             EXPECT_EQ(Progress().atlantisLevelProgress[2], 2);
         }},
        {"containers of the wrong kind are skipped",
         [](json& e) {
             auto& p = e["playerProgresionData"];
             // An object where a list belongs, and a list where an object belongs. Both are passed
             // over whole, so level 3 is locked as in a fresh game although the data inside is
             // valid.
             p["areaList"] = json::object({{"0", p["areaList"][0]}});
             p["MasterArea"] = json::array();
         },
         [] {
             EXPECT_TRUE(Progress().areaList[0].levelProgressionDatas[3].Locked);
             EXPECT_EQ(Persistent().GetCurrentMasterLevelIndex(), 0);
         }},
        {"only the current world's area and that area's level come from the file",
         [](json& e) {
             // World 1 points to area 9, so area 9 takes its level index 4 from the file. Areas 5
             // and 2 also carry an index, 6 and 7, but neither is the current area, so both stay
             // at 0.
             auto& p = e["playerProgresionData"];
             p["CurrentWorldIndex"] = 1;
             p["CurrentAreaDict"] = {{"0", 5}, {"1", 9}};
             p["areaList"][9]["CurrentLevelIndex"] = 4;
             p["areaList"][5]["CurrentLevelIndex"] = 6;
             p["areaList"][2]["CurrentLevelIndex"] = 7;
         },
         [] {
             EXPECT_EQ(Persistent().GetCurrentWorldIndex(), 1);
             EXPECT_EQ(Persistent().GetCurrentAreaIndex(), 9);
             EXPECT_EQ(Progress().areaList[9].CurrentLevelIndex, 4);
             EXPECT_EQ(Progress().areaList[5].CurrentLevelIndex, 0);
             EXPECT_EQ(Progress().areaList[2].CurrentLevelIndex, 0);
             EXPECT_EQ(Progress().CurrentAreaDict.count(0),
                       0u);  // the file's area 5 for world 0 is not taken
         }},
        {"an empty Atlantis list changes nothing",
         [](json& e) { e["playerProgresionData"]["atlantisLevelProgress"] = json::array(); },
         [] { EXPECT_EQ(Progress().GetAtlantisLevelPass(2), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json entry = fresh;
        // Only the copy is edited; the base entry stays the same for the cases that follow.
        c.edit(entry);
        WriteEntry("Save.data", entry);
        Boot();
        c.check();
        TearDownBoot();
    }
}

// Guards against an index that shifts with every round trip.
TEST_F(SaveTest, TheCurrentMasterLevelSurvivesRepeatedCycles) {
    Boot();
    Persistent().SetCurrentMasterLevelIndex(5);
    for (int i = 0; i < 3; ++i) {
        Saves().SaveAll();
        Reboot();
        // Set with 5, the index reads as 4 after each of three rounds. A shift of one in saving or
        // loading would give 4, 3, 2 instead.
        EXPECT_EQ(Persistent().GetCurrentMasterLevelIndex(), 4);
    }
    // A file without a master area sends the player back to the first master level.
    json entry = ReadEntry("Save.data");
    entry["playerProgresionData"].erase("MasterArea");
    WriteEntry("Save.data", entry);
    // Loads over the running game without a reboot, so the 0 replaces a live 4 and is not just a
    // starting value left alone.
    Saves().LoadAll();
    EXPECT_EQ(Persistent().GetCurrentMasterLevelIndex(), 0);
}

// The file offers its own tuning, 99 moves and the range 1 to 9, and the boot's 10 and 5 to 7 must
// win. The player's own state, index 4 and 2 moves, is taken from the file.
TEST_F(SaveTest, LotteryTuningComesFromTheBootData) {
    WriteEntry("LotteryInfo.data", {{"MaxBoxMoveTimes", 99},
                                    {"RangeSart", 1},
                                    {"RangeEnd", 9},
                                    {"CurrentLotteryIndex", 4},
                                    {"CurrentBoxMoveTimes", 2}});
    Boot();
    EXPECT_EQ(Lottery().MaxBoxMoveTimes, 10);
    EXPECT_EQ(Lottery().RangeSart, 5);
    EXPECT_EQ(Lottery().RangeEnd, 7);
    EXPECT_EQ(Lottery().CurrentLotteryIndex, 4);
    EXPECT_EQ(Lottery().CurrentBoxMoveTimes, 2);
    // The old ranges 3 and 5 move on to 5 and 7.
    Lottery().RangeSart = 3;
    Lottery().RangeEnd = 5;
    // This time the live range is 3 to 5 when the load starts, so the result shows the load
    // raising it and not the boot setting it.
    Saves().LoadAll();
    EXPECT_EQ(Lottery().RangeSart, 5);
    EXPECT_EQ(Lottery().RangeEnd, 7);
}

// Some task values are corrected after reading. The cases cover full lists, a list too short for
// its correction, and empty lists.
TEST_F(SaveTest, DailyTaskFileIsCorrectedAfterItIsRead) {
    // Builds one task as the file holds it, with a single reward; the tests vary the type, the
    // first extra value and the reward count.
    auto task = [](int type, int extra, int reward) {
        return json{{"TaskEventType", type},
                    {"ExtraData1", extra},
                    {"Rewards", {{{"Count", reward}, {"ItemType", 9}, {"multipleCost", 0}}}}};
    };
    WriteEntry("DailyTask.data", {{"TokenDict", {{"0", 3}}},
                                  {"fisrtDayTasks", {task(0, 1, 100), task(1, 1, 100), task(2, 1, 100)}},
                                  {"secondDayTasks", {task(12, 30, 100), task(0, 30, 100)}}});
    Boot();
    // The third task of the first day goes from 100 to 5000, and its neighbour keeps 100, so the
    // correction touches one entry.
    EXPECT_EQ(Tasks().fisrtDayTasks[2].Rewards[0].Count, 5000);
    EXPECT_EQ(Tasks().fisrtDayTasks[1].Rewards[0].Count, 100);
    // The first task of the second day, type 12, has its 30 raised to 60; the type 0 task after it
    // keeps its 30.
    EXPECT_EQ(Tasks().secondDayTasks[0].ExtraData1, 60);
    EXPECT_EQ(Tasks().secondDayTasks[1].ExtraData1, 30);
    TearDownBoot();
    // Lists too short for the correction: a warning, the rest still loads.
    WriteEntry("DailyTask.data",
               {{"fisrtDayTasks", {task(0, 1, 100)}}, {"secondDayTasks", {task(12, 30, 100)}}});
    Boot();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "DailyTask.data"));
    EXPECT_EQ(Tasks().fisrtDayTasks.size(), 1u);
    // The first day has no third task to correct, yet the second day still gets its 60: one failed
    // correction doesn't hold up the other.
    EXPECT_EQ(Tasks().secondDayTasks[0].ExtraData1, 60);
    TearDownBoot();
    // What a returning player's file holds before the daily tasks have lists: nothing to correct.
    log().Clear();
    WriteEntry("DailyTask.data", {{"fisrtDayTasks", json::array()}, {"secondDayTasks", json::array()}});
    Boot();
    // Empty lists are treated differently from short ones and give no message. The log was cleared
    // before this boot, so the warning of the boot before can't be found by mistake.
    EXPECT_FALSE(log().Contains("DailyTask.data"));
}

// Numbers too large or too small for their field are set to the nearest limit, with one warning
// per field name. Each case then saves and boots again, to show that the limited value is stable
// and no longer warns.
TEST_F(SaveTest, SavedNumbersOutOfRangeAreBroughtIntoRangeWithAWarningNamingTheField) {
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    // The check runs twice, after the first load and after the save and reload, so it must hold
    // for both.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> edit;
        std::vector<const char*> fields;  // named in warnings
        std::function<void()> check;
    };
    const json freshStatus = FreshStatusEntry();
    Boot();
    Saves().SavePersistentData();
    const json freshProgress = ReadEntry("Save.data");
    TearDownBoot();
    // FreshStatusEntry removes its own file but not this one, which would otherwise be read by the
    // status cases.
    engine::Files::Delete(SavePath("Save.data"));
    const Case cases[] = {
        {"coins past the float range",
         "PlayerStatus.data",
         [](json& e) { e["CurrentMoney"] = 1e39; },
         {"CurrentMoney"},
         [&] { EXPECT_EQ(Status().CurrentMoney, kFloatMax); }},
        {"debt past the float range",
         "PlayerStatus.data",
         [](json& e) { e["CurrentMoney"] = -1e39; },
         {"CurrentMoney"},
         [&] { EXPECT_EQ(Status().CurrentMoney, -kFloatMax); }},
        {"the largest float itself",
         "PlayerStatus.data",
         [](json& e) { e["CurrentMoney"] = engine::Json::FromFloat(std::numeric_limits<float>::max()); },
         {},
         [&] { EXPECT_EQ(Status().CurrentMoney, kFloatMax); }},
        {"counts past the 32-bit range",
         "PlayerStatus.data",
         [](json& e) {
             // In JSON 1e12 is a floating-point number, but it is whole, so it counts as out of
             // range and not as the wrong kind.
             e["WinTimes"] = 1e12;
             // Above 2147483647. Keeping just the low 32 bits would give 705032704, a believable
             // but wrong count, so the limit is used instead.
             e["UseWildCount"] = 5000000000LL;
             e["MaxStreakLength"] = -5000000000LL;
             // The largest unsigned 64-bit number. Read as signed it would be -1 and pass as in
             // range, so the upper limit is what must come out.
             e["Inventory"] = {{"5", 18446744073709551615ULL}};
             e["Recorder"]["LotteryBoxToken"] = 3000000000LL;
             e["Recorder"]["SalesDatas"][0]["TokenCount"] = 3000000000LL;
             // A second TokenCount out of range. The warning is given per field name, so seven bad
             // values in this case make six warnings.
             e["Recorder"]["SalesDatas"][1]["TokenCount"] = 3000000000LL;
         },
         {"WinTimes", "UseWildCount", "MaxStreakLength", "Inventory", "LotteryBoxToken", "TokenCount"},
         [] {
             EXPECT_EQ(Status().WinTimes, INT32_MAX);
             EXPECT_EQ(Status().UseWildCount, INT32_MAX);
             EXPECT_EQ(Status().MaxStreakLength, INT32_MIN);
             EXPECT_EQ(Status().Inventory[ItemType::Axe], INT32_MAX);
             EXPECT_EQ(Status().Recorder.LotteryBoxToken, INT32_MAX);
             EXPECT_EQ(Status().Recorder.SalesDatas[1].TokenCount, INT32_MAX);
         }},
        {"a time past the calendar",
         "PlayerStatus.data",
         [](json& e) { e["FirstOpenAppTime"] = 9223372036854775807LL; },
         {"FirstOpenAppTime"},
         [] { EXPECT_EQ(Status().FirstOpenAppTime, engine::DateTime::MaxValue); }},
        {"a refund at the largest count",
         "PlayerStatus.data",
         [](json& e) {
             // The refund would add 1 to the largest 32-bit count and overflow. The count stays at
             // the limit, and since the stored number itself is in range, no warning is expected.
             e["Inventory"] = {{"7", INT32_MAX}};
             e["InUseInventory"] = {{"7", true}};
             e["IsInGame"] = false;
         },
         {},
         [] { EXPECT_EQ(Status().Inventory[ItemType::Hammer], INT32_MAX); }},
        {"level counters past the 32-bit range",
         "Save.data",
         [](json& e) {
             auto& p = e["playerProgresionData"];
             p["areaList"][0]["levelProgressionDatas"][2]["TotalPlayTimes"] = 5000000000LL;
             // The same field as the line above, out of range in floating-point form. Both are
             // limited, but TotalPlayTimes is warned about once, so four bad values make three
             // warnings.
             p["areaList"][0]["levelProgressionDatas"][3]["TotalPlayTimes"] = 1e10;
             p["areaList"][0]["levelProgressionDatas"][2]["WinningTimes"] = -1e12;
             p["atlantisLevelProgress"][1] = -3000000000LL;
         },
         {"TotalPlayTimes", "WinningTimes", "atlantisLevelProgress"},
         [] {
             const auto& levels = Progress().areaList[0].levelProgressionDatas;
             EXPECT_EQ(levels[2].TotalPlayTimes, INT32_MAX);
             EXPECT_EQ(levels[3].TotalPlayTimes, INT32_MAX);
             EXPECT_EQ(levels[2].WinningTimes, INT32_MIN);
             EXPECT_EQ(Progress().atlantisLevelProgress[1], INT32_MIN);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json entry = std::string(c.file) == "Save.data" ? freshProgress : freshStatus;
        c.edit(entry);
        WriteEntry(c.file, entry);
        // Cleared just before the boot so that the counts below cover this load alone.
        log().Clear();
        Boot();
        c.check();
        for (const char* field : c.fields)
            EXPECT_EQ(log().CountOf(std::string(c.file) + ": " + field + " was out of range"), 1u) << field;
        // The total must match too, so a warning about a field that the case does not list fails
        // the test.
        EXPECT_EQ(log().CountOf("was out of range"), c.fields.size());
        // What was brought into range is saved as a number and reads back the same, quietly.
        Saves().SaveAll();
        TearDownBoot();
        log().Clear();
        Boot();
        c.check();
        EXPECT_FALSE(log().Contains("out of range"));
        TearDownBoot();
        // SaveAll leaves both files behind. Without this a status case would hand its limited
        // values to a later progress case.
        for (const char* f : {"PlayerStatus.data", "Save.data"})
            engine::Files::Delete(SavePath(f));
    }
}

// An entry that parses but can't be a record, or a folder under the file's name, must not stop the
// boot. It is moved away with a warning, and the name is free for the next save.
TEST_F(SaveTest, ARecordOfTheWrongKindOrAFolderInPlaceOfAFileIsSetAside) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> put;
    };
    const Case cases[] = {
        {"progress record of the wrong kind", "Save.data",
         [this] { WriteText("Save.data", R"({"PersistentData":{"playerProgresionData":"gone"}})"); }},
        {"progress record that is a list", "Save.data",
         [this] { WriteText("Save.data", R"({"PersistentData":{"playerProgresionData":[1,2]}})"); }},
        {"progress record that is null", "Save.data",
         [this] { WriteText("Save.data", R"({"PersistentData":{"playerProgresionData":null}})"); }},
        {"a folder in place of the progress", "Save.data",
         [this] { engine::Files::CreateDirectory(SavePath("Save.data") + "/inside"); }},
        {"a folder in place of the status", "PlayerStatus.data",
         [this] { engine::Files::CreateDirectory(SavePath("PlayerStatus.data")); }},
        {"a folder in place of the tasks", "DailyTask.data",
         [this] { engine::Files::CreateDirectory(SavePath("DailyTask.data")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.put();
        log().Clear();
        Boot();
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, std::string(c.file) + " could not be read"));
        // One case spoils one file, so exactly one entry may be set aside; a leftover from an
        // earlier case would make it two.
        EXPECT_EQ(AsideFiles().size(), 1u);
        EXPECT_TRUE(Progress().areaList[1].Locked);
        // The next save writes the file where the unreadable one was.
        Saves().SaveAll();
        // For the folder cases this works only because the folder was moved; a file can't be
        // written under a name that a folder holds.
        EXPECT_TRUE(engine::Files::FileExists(SavePath(c.file)));
        EXPECT_FALSE(ReadEntry(c.file).is_null());
        TearDownBoot();
        for (const std::string& f : engine::Files::ListFiles(engine::Paths::persistentDataPath()))
            engine::Files::Delete(f);
        // Folders are not files, so they are removed separately, by the numbered names ".bad-0" to
        // ".bad-2".
        for (const char* f : {"Save.data.bad", "PlayerStatus.data.bad", "DailyTask.data.bad"})
            for (int i = 0; i < 3; ++i)
                engine::Files::Delete(SavePath(f) + "-" + std::to_string(i));
        // The list is complete before the first deletion, so the folder is not changed while it is
        // being read.
        for (const std::string& f : AsideDirs())
            engine::Files::Delete(f);
    }
}

TEST_F(SaveTest, ADamagedFileIsKeptAsideAndTheDefaultsStand) {
    // Four kinds of damage: text cut off in the middle, text that isn't JSON, valid JSON without
    // the expected top entry, and valid JSON with a list at the top.
    const char* damaged[] = {"{\"PersistentData\": {\"CurrentMoney\": 5", "not json", "{\"Other\": {}}",
                             "[1, 2]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        for (const char* f : {"PlayerStatus.data", "Save.data"})
            WriteText(f, text);
        Boot();
        // The cut-off text does contain a 5 for this field; nothing from a damaged file may be
        // used, so the money is 0.
        EXPECT_EQ(Status().CurrentMoney, 0.0f);
        EXPECT_TRUE(Progress().areaList[1].Locked);
        // Both the status and the progress file were damaged, so there is one set-aside copy of
        // each.
        EXPECT_EQ(AsideFiles().size(), 2u);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "PlayerStatus.data could not be read"));
        // The next save writes a new file and leaves the damaged one where it was put.
        Saves().SaveAll();
        EXPECT_EQ(ReadEntry("PlayerStatus.data")["CurrentMoney"], 0.0);
        // Still two after the save: the copies are neither overwritten nor joined by another.
        EXPECT_EQ(AsideFiles().size(), 2u);
        TearDownBoot();
        for (const std::string& f : engine::Files::ListFiles(engine::Paths::persistentDataPath()))
            engine::Files::Delete(f);
    }
}

// Temporary files from interrupted writes are cleared at boot, but only when this run can take the
// folder's lock. Boots once with the lock held elsewhere and once with it free.
TEST_F(SaveTest, AStartClearsTheTempsOfKilledWritesUnlessAnotherRunUsesTheFolder) {
    // Two suffix forms appear, a pair of numbers and six letters or digits, each after the name of
    // a file the game writes.
    const std::vector<std::string> stale = {"Save.data.tmp-4242-0", "PlayerStatus.data.tmp-a8F3kq",
                                            "LotteryInfo.data.tmp-1-7", "DailyTask.data.tmp-Zz0912",
                                            "prefs.json.tmp-x1y2z3"};
    // These must survive both boots: a damaged file set aside, a temporary file whose name is not
    // one of the game's, and a folder.
    const std::vector<std::string> kept = {"Save.data.bad-20240101", "notes.tmp-1", "Download"};
    for (const std::string& name : stale)
        std::ofstream(SavePath(name)) << "half written";
    std::ofstream(SavePath(kept[0])) << "kept aside";
    std::ofstream(SavePath(kept[1])) << "not ours";
    engine::Files::CreateDirectory(SavePath(kept[2]));
    auto present = [&](const std::string& name) { return engine::Files::Exists(SavePath(name)); };

    // Another run holds the folder: its writes may be in flight.
    const int other = ::open(SavePath("instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    // LOCK_NB makes this fail at once instead of hanging the test if the lock is already taken.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    Boot();
    for (const std::string& name : stale)
        EXPECT_TRUE(present(name)) << name;
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Another run of the game uses"));
    TearDownBoot();
    ::close(other);

    // Closing the descriptor released the lock, so this boot has the folder to itself and may
    // clear the leftovers.
    Boot();
    for (const std::string& name : stale)
        EXPECT_FALSE(present(name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(present(name)) << name;
}

// The disk says "live" and memory says "changed". If the second manager loaded as it came up, the
// newer name in memory would be lost.
TEST_F(SaveTest, ASecondSaveManagerNeverMergesTheDiskOverLiveState) {
    Boot();
    Status().UserName = "live";
    Saves().SavePlayerData();
    Status().UserName = "changed";
    DUtitlity::SaveManager* first = &Saves();
    engine::GameObject::Create("SaveManager 2")->AddComponent<DUtitlity::SaveManager>();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Duplicate SaveManager, Destroying new one"));
    // Checked before any frame runs, so the creation of the duplicate alone must not load.
    EXPECT_EQ(Status().UserName, "changed");
    // The duplicate is counted only after a frame, which gives its removal time to take effect.
    Step();
    EXPECT_EQ(&Saves(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DUtitlity::SaveManager>().size(), 1u);
}

// The task data lives with its manager, so a save without that manager has to skip this one file
// and still write the rest.
TEST_F(SaveTest, WithoutTheTaskManagerTheTaskFileIsNeitherReadNorWritten) {
    Boot();
    engine::GameObject::Destroy(engine::GameObject::Find("DailyTaskManager"));
    Step();
    // Deleted after the manager is gone, so a file found at the end could only come from the save
    // below.
    engine::Files::Delete(SavePath("DailyTask.data"));
    Saves().SaveAll();
    EXPECT_TRUE(engine::Files::FileExists(SavePath("Save.data")));
    EXPECT_FALSE(engine::Files::FileExists(SavePath("DailyTask.data")));
}

// Each trigger is tested against an empty slate: the four files are deleted first, then must be
// back after the event.
TEST_F(SaveTest, GoingToTheBackgroundAndQuittingWriteAllFourFiles) {
    Boot();
    // The first frame writes the status file by itself, so it has to run before the deletion and
    // not after it.
    Step();
    const char* files[] = {"PlayerStatus.data", "Save.data", "LotteryInfo.data", "DailyTask.data"};
    for (const char* f : files)
        engine::Files::Delete(SavePath(f));
    // False means the game returns to the foreground, which must not write anything.
    engine::Engine::SendApplicationPause(false);
    for (const char* f : files)
        EXPECT_FALSE(engine::Files::FileExists(SavePath(f))) << f;
    engine::Engine::SendApplicationPause(true);
    for (const char* f : files)
        EXPECT_TRUE(engine::Files::FileExists(SavePath(f))) << f;
    // Deleted once more, so that the files found after quitting come from the quit and not from
    // the pause.
    for (const char* f : files)
        engine::Files::Delete(SavePath(f));
    engine::Engine::SendApplicationQuit();
    for (const char* f : files)
        EXPECT_TRUE(engine::Files::FileExists(SavePath(f))) << f;
}

// Earn, save, restart: what the player earned is back, and what a run sets up starts again.
TEST_F(SaveTest, ARestartRestoresWhatWasEarned) {
    Boot();
    Step();
    Money().AddMoney(1500.0f);
    EXPECT_TRUE(Inventory().ChangeItem(ItemType::Axe, 3));
    // Coins given as an item go into the money: 1500 + 20 = 1520 after the restart.
    EXPECT_TRUE(Inventory().ChangeItem(ItemType::Coin, 20));
    Inventory().ToggleItemInUse(ItemType::Hammer, true);
    // This and the next value belong to a single run. They are set away from 0 so that the zeros
    // after the reboot show they were not restored.
    Status().lockFreeCoin = 2;
    Status().changeHandStrategy = 0.75f;
    Status().Recorder.DailyWildCardToken = 0;
    Persistent().UpdateCurrentLevelInfo(false, {true, false, true}, true, 40);
    Progress().UnlockNextStage();
    // Makes sure there is a pending step to lose; otherwise the DoNothing after the reboot would
    // prove nothing.
    ASSERT_EQ(Progress()._nextOperation, NextOperation::GoToNextLevel);
    Progress().SetAtlantisArticleAchieve(3);
    Lottery().CurrentBoxMoveTimes = 6;
    Tasks().TypeBTaskData.ExtraData1 = 9;
    Saves().SaveAll();

    Reboot();
    EXPECT_EQ(Status().CurrentMoney, 1520.0f);
    EXPECT_EQ(Inventory().GetItemCount(ItemType::Axe), 3);
    // Switched on outside a level: given back.
    EXPECT_EQ(Inventory().GetItemCount(ItemType::Hammer), 1);
    EXPECT_FALSE(Inventory().IsItemInUse(ItemType::Hammer));
    EXPECT_EQ(Status().UseBoosterCount, 1);
    EXPECT_EQ(Status().Recorder.DailyWildCardToken, 0);
    EXPECT_EQ(Status().lockFreeCoin, 0);
    EXPECT_EQ(Status().changeHandStrategy, 0.0f);
    EXPECT_EQ(Persistent().GetLevelProgression(0, 0).WinningTimes, 1);
    EXPECT_EQ(Persistent().GetLevelProgression(0, 0).Star, (StarStruct{true, false, true}));
    // Level 1 was opened by UnlockNextStage, so the unlock lasts although the pending step that
    // came with it does not.
    EXPECT_FALSE(Persistent().GetLevelProgression(0, 1).Locked);
    EXPECT_TRUE(Progress().GetAtlantisArticleAchieve(3));
    EXPECT_EQ(Progress()._nextOperation, NextOperation::DoNothing);
    EXPECT_EQ(Lottery().CurrentBoxMoveTimes, 6);
    EXPECT_EQ(Tasks().TypeBTaskData.ExtraData1, 9);
}

}  // namespace

namespace {

// Adds nothing to the boot fixture; the separate name gives these tests their own suite.
class BootSceneTest : public BootTest {};

// The executable registers the boot scene and loads build index 0; quitting writes the four files.
TEST_F(BootSceneTest, TheBootSceneHoldsTheRecordsAndSavesOnQuit) {
    // Registration comes first because LoadScene finds the scene by its build index.
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
    StepFrames(3);
    // Asserted before the quit, since saving relies on both the record and the manager being
    // there.
    ASSERT_NE(PlayerStatusData::Instance, nullptr);
    ASSERT_NE(DUtitlity::SaveManager::Instance(), nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneBuildIndex(), 0);
    engine::Engine::SendApplicationQuit();
    for (const char* f : {"PlayerStatus.data", "Save.data", "LotteryInfo.data", "DailyTask.data"}) {
        EXPECT_TRUE(engine::Files::FileExists(SavePath(f))) << f;
    }
}

}  // namespace

namespace {

using SaveTextTest = BootTest;

// The progress record is written as text directly; it must say what its JSON form says.
TEST_F(SaveTextTest, TheProgressTextMatchesItsJsonForm) {
    Boot();
    ProgressionData& p = Progress();
    // The edits touch each shape the text writer has to handle: flags, nested star groups,
    // numbers, a map with a numeric key, and strings.
    p.areaList[2].Locked = false;
    p.areaList[2].levelProgressionDatas[1] = {false, {true, false, true}, {false, true, false}, 3, 1, 9};
    p.CurrentAreaDict[1] = 4;
    // A quote and a backslash both need escaping in JSON; written raw they would break the text or
    // change the name.
    p.areaNames[0] = "Quote \" and \\ back";
    p.SetAtlantisArticleAchieve(2);
    p.SetAtlantisLevelPass(7, 2);
    std::string text;
    SaveJson::AppendText(text, p);
    // Compared after parsing, so key order and spacing don't matter. Text that isn't valid JSON
    // makes parse throw, which also fails the test.
    EXPECT_EQ(nlohmann::json::parse(text), SaveJson::Write(p));
}

}  // namespace
