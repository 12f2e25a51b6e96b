#pragma once

// Fields of PlayerStatusData that a load copies from the file (ConsecutiveSignIn is copied last,
// on its own).
#define PLAYER_STATUS_COPY_FIELDS(X)                                                                          \
    X(UserName)                                                                                               \
    X(CurrentCardThemeIndex)                                                                                  \
    X(TotalStars)                                                                                             \
    X(CurrentFinishedLevelIndex) X(CurrentFinishedLevelName) X(CurrentMoney) X(MusicVolumeOn) X(              \
        SFXVolumeOn) X(TimesReceivedMercyGift) X(TimesReceivedUserSaverGift) X(LotteryTimes)                  \
        X(ReceivedNewPlayerGift) X(ReceivedNewPlayerGift5) X(ReceivedNewPlayerGift10) X(                      \
            ReceivedNewPlayerGift20) X(AddCardTimes) X(AdAddCardTimes) X(First3TimesAddCard)                  \
            X(PlayerClickLevelIndex) X(SetNotificationTime) X(AddCardSamePriceStartTime) X(                   \
                DiscountLightningStartTime) X(DiscountWildStartTime) X(AddCardVideoStartTime) X(CurrentDay)   \
                X(TodayFirstLoginGame) X(FirstLoginGameTime) X(NotificationTime) X(WildTaskTime) X(           \
                    LightningTaskTime) X(FirstOpenAppTime) X(newUserTask) X(newUserTaskOver)                  \
                    X(FinishedFirstLevel) X(GetFirstFreeUndo) X(GetTwoWildCards) X(ShownDailyTask) X(         \
                        ShowMasterLevel) X(CurrentMasterLevel) X(FirstInsufficientCoin) X(VideoBarCount)      \
                        X(VideoBarCoinCounts) X(isMasterLevel) X(MasterLevelLottery) X(MasterFullScreenAd) X( \
                            MasterLevelIndexForJump) X(hasMasterTutorial) X(hasCardCaseTutorial)              \
                            X(hasTotemTutorial) X(hasNewMasterTutorial) X(TotalRateUsTimes) X(hasRateUs) X(   \
                                hasFeedBackUs) X(hasFirstRateUs) X(CanRateUs) X(RateDayPast) X(WinTimes)      \
                                X(ControlParameters) X(SubSequenceLength) X(CreateSequenceMethod) X(          \
                                    SubSequenceProbability) X(RandomCardPercentage) X(UserType)               \
                                    X(UserCardType) X(UserCardColorType) X(NewUserScore) X(                   \
                                        Add3CardWildScore) X(isFirstAdd3) X(ATaskDuringLevelNum)              \
                                        X(BTaskDuringLevelNum) X(CTaskDuringLevelNum) X(hasATask) X(          \
                                            hasBTask) X(hasCTask) X(CollectStarNum) X(NewStarNum)             \
                                            X(ShownStarBox) X(NeedPlayAdTime) X(NeedPlayAdFirstTimes) X(      \
                                                ShowFirst) X(ShowSecond) X(ShowSecondTime) X(CurrentCost)     \
                                                X(PlayOk) X(FirstSignIn) X(DayInRow) X(UseWildCount) X(       \
                                                    MaxStreakLength) X(MinFinishTime) X(UseBoosterCount)      \
                                                    X(FinishQuestCount) X(TotalPortraitNum) X(needHat) X(     \
                                                        NextSaleImage) X(FinishFirstBuy) X(ShowFirstBuy)      \
                                                        X(AddCardTimesForSale) X(itemTypes) X(shopMode) X(    \
                                                            videoRewardTest) X(level1RemoveBox)               \
                                                            X(TestLevel_21_80) X(levelWinCountForAd) X(       \
                                                                levelLostCountForAd) X(masterWinCountForAd)   \
                                                                X(masterLostCountForAd) X(                    \
                                                                    atlantisCountForAd) X(FirstRandomItem)    \
                                                                    X(BonusVideoTest) X(MasterTest) X(        \
                                                                        canShowInbox) X(ShowSkillGuide)       \
                                                                        X(UpdateRes) X(NewUserFristClick) X(  \
                                                                            FirstSBFromBoat)                  \
                                                                            X(FreeBoosterTest) X(             \
                                                                                videoAdCount)                 \
                                                                                X(interAdCount) X(            \
                                                                                    whatsAppCoinClickTime)    \
                                                                                    X(CurrentPear)            \
                                                                                        X(FirstOpenAtlantis)

// Fields saved but restored by their own rules, or not at all.
#define PLAYER_STATUS_OTHER_FIELDS(X)                                                                     \
    X(Recorder)                                                                                           \
    X(TotalTimesForMercyGift)                                                                             \
    X(TotalTimesForUserSaverGift)                                                                         \
    X(ConsecutiveSignIn) X(Inventory) X(InUseInventory) X(changeHandStrategy) X(FirstShowUsertask)        \
        X(SignTimeCount) X(PortraitIsUnLock) X(CurrentPortraitName) X(SalesImage) X(ForceUseSpecicalPool) \
            X(IsInGame) X(lockFreeCoin) X(JACKPOT_Multiples) X(starboxRandomItem) X(starboxMoneyCount)    \
                X(ResVersion)
