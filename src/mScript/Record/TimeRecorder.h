/*
 * Holds the moments and counts behind daily rewards, gift waits and timed offers. The refill for a
 * new day happens when UpdateTokens runs, directly or through UpdateLastLogin, so tokens read
 * before that still show the previous day's state. Offers are found by type in SalesDatas, and the
 * ticker reports the gift wait through the two events.
 */
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/DateTime.h"
#include "mScript/Record/SalesData.h"
#include "mScript/Record/TimeToken.h"

class DailyTaskManager;

// The player's times, daily tokens and sales records, saved inside "PlayerStatus.data".
class TimeRecorder {
  public:
    TimeRecorder();

    engine::DateTime LastLogin;
    // Holds a date without a time of day, unlike LastLogin, so the day count does not depend on
    // the hour of the login.
    engine::DateTime LastDailyLogin;
    engine::DateTime LastGetGift;
    engine::DateTime LastInMapArea;
    engine::DateTime LastReceiveMercyGift;
    engine::Ref<DailyTaskManager> TaskManager;
    // Raised on every tick, not only on a change; the value is true once the gift wait is over.
    engine::Event<bool> OnGiftFinishTicking;
    engine::Event<int> OnUpdateTicking;
    std::vector<SalesData> SalesDatas;
    int LotteryBoxToken = 1;
    int DailySignInToken = 1;
    int DailyWildCardToken = 1;
    int MercyGiftToken = 1;
    int UserSaverGiftToken = 1;
    int NotificationTimes = 1;
    int NoVideoGiftToken = 6;
    int AddCardInSamePriceToken = 6;
    int WelfareTimeToken = 1;
    // Gains one per refresh up to 6, so an unspent 2 is full after four refreshes.
    int DiscountLightningToken = 2;
    int DiscountWildToken = 4;
    int AddCardVideoToken = 6;
    int whatsAppCoinToken = 3;
    int messengerCoinToken = 3;
    int emailCoinToken = 1;
    int textCoinToken = 1;
    int compBackRewardToken = 1;
    int currentCompBackRewardToken = 0;
    int freePropToken = 1;

    void UpdateLastLogin();
    void UpdateTokens();
    void RefreshToken(double dayPast);
    int GetToken(TimeToken tokenType, int change);
    void ChangeToken(TimeToken tokenType, int changeTo);
    bool HasNewLotteryToken();
    int GetSecBeforeLastRecevieGift() const;
    void UpdateLastGiftTime();
    void UpdateLastInMapTime();
    int PassedTimeForBonus() const { return 0; }
    int GetSalesToken(SalesType type) const;
    void SetSalesToken(SalesType type, int tokenCount, bool setOrChange);
    void UpdateSalesTime(SalesType salesType);
    void UpdateSalesTimeToCantUse(SalesType salesType);
    SalesData* GetSalesData(SalesType type);
    int GetSalesTime(SalesType type) const;
    // The one-second ticker; its starter runs it on the frame loop.
    engine::Routine StartChecking();

    // The daily allowance of an offer type.
    static int DailySalesTokens(SalesType type);

  private:
    int* TokenField(TimeToken tokenType);
};
