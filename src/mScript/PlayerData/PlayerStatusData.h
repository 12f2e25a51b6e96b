/*
 * Holds the player's lasting state as public fields of one scene component, whose initialisers
 * describe a fresh record. Progression code writes finished levels and star totals straight into
 * these fields, and the component's own methods derive the mercy limit, run the countdown and deal
 * multipliers. Loading relies on the field lists in PlayerStatusFields.h, so a new field that must
 * survive a restart has to be named there too.
 */
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/DateTime.h"
#include "mScript/PlayerData/ItemType.h"
#include "mScript/Record/TimeRecorder.h"
#include "mScript/Shop/SalesType.h"

// The player's status record, saved whole as "PlayerStatus.data".
class PlayerStatusData : public engine::Component {
  public:
    // Null until Awake has run and again once the holder is destroyed, so the progression code
    // tests it before use.
    static PlayerStatusData* Instance;
    // Used as a divisor by UpdateMercyLimit, so it must not be zero.
    static constexpr int _mercyLimitInterval = 20;

    std::string UserName;
    int CurrentCardThemeIndex = 0;
    // Raised by the difference between a level's new and old star count: improving a level from 2
    // stars to 3 adds 1, not 3.
    int TotalStars = 0;
    // UpdateData moves this upwards only, and not for master levels; replaying an earlier level
    // leaves it alone.
    int CurrentFinishedLevelIndex = 0;
    // Set together with the index above and from the same LevelInfo, so the two describe one
    // level.
    std::string CurrentFinishedLevelName;
    float CurrentMoney = 0.0f;
    bool MusicVolumeOn = false;
    bool SFXVolumeOn = false;
    TimeRecorder Recorder;
    int TimesReceivedMercyGift = 0;
    // Derived from CurrentFinishedLevelIndex by UpdateMercyLimit, which is why it is not among the
    // fields copied on load.
    int TotalTimesForMercyGift = 0;
    int TimesReceivedUserSaverGift = 0;
    int TotalTimesForUserSaverGift = 5;
    int ConsecutiveSignIn = 0;
    int LotteryTimes = 0;
    bool ReceivedNewPlayerGift = false;
    bool ReceivedNewPlayerGift5 = false;
    bool ReceivedNewPlayerGift10 = false;
    bool ReceivedNewPlayerGift20 = false;
    int AddCardTimes = 0;
    int AdAddCardTimes = 0;
    bool First3TimesAddCard = false;
    int PlayerClickLevelIndex = 0;
    engine::DateTime SetNotificationTime;
    engine::DateTime AddCardSamePriceStartTime;
    engine::DateTime DiscountLightningStartTime;
    engine::DateTime DiscountWildStartTime;
    engine::DateTime AddCardVideoStartTime;
    int CurrentDay = 0;
    bool TodayFirstLoginGame = true;
    engine::DateTime FirstLoginGameTime;
    engine::DateTime NotificationTime;
    engine::DateTime WildTaskTime;
    engine::DateTime LightningTaskTime;
    engine::DateTime FirstOpenAppTime;
    bool newUserTask = false;
    bool newUserTaskOver = false;
    bool FinishedFirstLevel = false;
    bool GetFirstFreeUndo = false;
    bool GetTwoWildCards = false;
    bool ShownDailyTask = false;
    bool ShowMasterLevel = false;
    // The master counterpart of CurrentFinishedLevelIndex, raised by UpdateData when a higher
    // master level is recorded.
    int CurrentMasterLevel = 0;
    bool FirstInsufficientCoin = false;
    int VideoBarCount = 0;
    // The parentheses matter: they give five zeros, while braces around 5, 0 would give a vector
    // of two entries.
    std::vector<int> VideoBarCoinCounts = std::vector<int>(5, 0);
    std::map<ItemType, int> Inventory;
    std::map<ItemType, bool> InUseInventory;
    // While this is set, UpdateData triggers no daily task events and leaves the campaign index
    // alone, but stars gained still go into TotalStars.
    bool isMasterLevel = false;
    int MasterLevelLottery = 9;
    int MasterFullScreenAd = 3;
    int MasterLevelIndexForJump = 0;
    bool hasMasterTutorial = false;
    bool hasCardCaseTutorial = false;
    bool hasTotemTutorial = false;
    bool hasNewMasterTutorial = false;
    int TotalRateUsTimes = 5;
    bool hasRateUs = false;
    bool hasFeedBackUs = false;
    bool hasFirstRateUs = false;
    bool CanRateUs = false;
    int RateDayPast = 0;
    int WinTimes = 0;
    bool ControlParameters = false;
    int SubSequenceLength = 3;
    int CreateSequenceMethod = 0;
    float SubSequenceProbability = 0.5f;
    float RandomCardPercentage = 0.25f;
    float changeHandStrategy = 0.0f;
    int UserType = 0;
    int UserCardType = 0;
    int UserCardColorType = 0;
    int NewUserScore = 50;
    int Add3CardWildScore = 2;
    bool isFirstAdd3 = true;
    int ATaskDuringLevelNum = 0;
    int BTaskDuringLevelNum = 0;
    int CTaskDuringLevelNum = 0;
    bool hasATask = true;
    bool hasBTask = true;
    bool hasCTask = true;
    int CollectStarNum = 0;
    int NewStarNum = 0;
    bool ShownStarBox = false;
    int NeedPlayAdTime = 0;
    int NeedPlayAdFirstTimes = 0;
    bool ShowFirst = true;
    bool ShowSecond = false;
    int ShowSecondTime = 1;
    int CurrentCost = 0;
    bool PlayOk = false;
    bool FirstSignIn = true;
    bool FirstShowUsertask = true;
    // Seconds left on a countdown that Update lowers every frame with no floor, so zero or less
    // means the time has run out. The default of -1 therefore starts as elapsed, until Start puts
    // in 600 for a player who has not finished the first level.
    float SignTimeCount = -1.0f;
    int DayInRow = 1;
    int UseWildCount = 0;
    int MaxStreakLength = 0;
    int MinFinishTime = 1000;
    int UseBoosterCount = 0;
    int FinishQuestCount = 0;
    int TotalPortraitNum = 1;
    std::vector<bool> PortraitIsUnLock;
    std::string CurrentPortraitName = "1";
    bool needHat = false;
    std::map<SalesType, std::string> SalesImage;
    int NextSaleImage = 1;
    bool FinishFirstBuy = false;
    bool ShowFirstBuy = false;
    int AddCardTimesForSale = 0;
    std::array<ItemType, 2> itemTypes = {ItemType::None, ItemType::None};
    bool ForceUseSpecicalPool = false;
    bool IsInGame = false;
    int shopMode = 0;
    int videoRewardTest = 0;
    int level1RemoveBox = 0;
    // 0 means not assigned yet. UnlockNextStage fills it when the second area first opens, with 1
    // or 2 for the US and 3 elsewhere; as it is copied on load, the player keeps that value.
    int TestLevel_21_80 = 0;
    int lockFreeCoin = 0;
    int levelWinCountForAd = 0;
    int levelLostCountForAd = 0;
    int masterWinCountForAd = 0;
    int masterLostCountForAd = 0;
    int atlantisCountForAd = 0;
    // Empty by default, and an empty bag is filled from RefillJackpotBag at the first draw. A new
    // player gets the leading 10 and 5 only if StartingJackpotBag is assigned before that.
    std::vector<int> JACKPOT_Multiples;
    bool FirstRandomItem = false;
    int BonusVideoTest = 0;
    ItemType starboxRandomItem = ItemType::None;
    int starboxMoneyCount = 1000;
    int MasterTest = 0;
    bool canShowInbox = false;
    bool ShowSkillGuide = true;
    std::map<std::string, int> ResVersion;
    std::string UpdateRes;
    bool NewUserFristClick = false;
    // Set once, when the first area is completed while the second is still locked, so that the
    // transitor's SBFromBoat is not raised again from there.
    bool FirstSBFromBoat = false;
    int FreeBoosterTest = 0;
    int videoAdCount = 0;
    int interAdCount = 0;
    engine::DateTime whatsAppCoinClickTime;
    int CurrentPear = 0;
    bool FirstOpenAtlantis = false;
    // Store orders already granted, saved with the grant so no order pays twice.
    std::vector<std::string> GrantedOrders;

    // The next coin multiplier from the bag (changes the bag).
    int MULTIPLE_JACKPOT();
    void UpdateEverything();
    void UpdateMercyLimit();

    // The bag a fresh install starts from, and the one a drained bag is refilled with.
    static std::vector<int> StartingJackpotBag();
    // Must stay below 9 entries, because MULTIPLE_JACKPOT deals a bag of 9 or more from the front
    // instead of at random.
    static std::vector<int> RefillJackpotBag();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Static because it is registered before an instance exists.
    static void ResetStatics();
};
