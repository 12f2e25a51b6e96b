/*
 * Keeps the clock side of the player's progress: it finds out when a new calendar day has begun,
 * refills the daily allowances, and measures how long gift waits and offers have been running. A
 * login goes through UpdateTokens, which compares today's date with LastDailyLogin and on a later
 * date updates the streak, the tokens and the daily flags in PlayerStatusData. Between logins,
 * callers read or spend single tokens, or restart a timer by storing the current time. Elapsed
 * times are worked out from the stored moments when asked for, so nothing has to count while the
 * game is closed.
 */
#include "mScript/Record/TimeRecorder.h"

#include <climits>
#include <cmath>

#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/AddSaturated.h"
#include "mScript/DailyBonus/IntervalLoot.h"
#include "mScript/PlayerData/PlayerStatusData.h"

namespace {

// Whole seconds truncated toward zero, kept inside the 32-bit range.
int WholeSeconds(engine::TimeSpan span) {
    // Clamped before the cast, because converting a double outside the int range is undefined
    // behaviour. INT_MAX seconds is about 68 years.
    const double s = std::trunc(span.TotalSeconds());
    if (s >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (s <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(s);
}

}  // namespace

// Both gift waits of a new record start now, so the first one runs in full.
TimeRecorder::TimeRecorder() {
    const engine::DateTime now = engine::Clock::Now();
    LastGetGift = now;
    LastReceiveMercyGift = now;
}

void TimeRecorder::UpdateLastLogin() {
    LastLogin = engine::Clock::Now();
    UpdateTokens();
}

void TimeRecorder::UpdateTokens() {
    if (!TaskManager)
        TaskManager = engine::Ref<DailyTaskManager>(engine::GameObject::FindObjectOfType<DailyTaskManager>());
    PlayerStatusData* status = PlayerStatusData::Instance;
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime today = now.Date();
    // Local wall-clock days, fraction included.
    const double d = (today - LastDailyLogin).TotalDays();
    // Zero means this date was already handled. A negative value, after the clock was set back,
    // changes nothing either until the date passes LastDailyLogin.
    if (d > 0.0) {
        if (status != nullptr) {
            // The next date continues the streak: Monday to Tuesday is d = 1. Monday to Wednesday
            // is d = 2 and restarts it at 1.
            if (d < 2.0) {
                status->DayInRow = AddSaturated(status->DayInRow, 1);
            } else {
                status->DayInRow = 1;
                // The length of the absence is itself the stored amount: d = 7 stores 7, while d =
                // 3 stores 0.
                currentCompBackRewardToken =
                    (d >= 5.0 && status->FinishedFirstLevel) ? static_cast<int>(d) : 0;
            }
            status->TodayFirstLoginGame = true;
        }
        // Marks the date as handled, so a later call on the same day gets d = 0 and refills
        // nothing.
        LastDailyLogin = today;
        RefreshToken(d);
        if (TaskManager) {
            TaskManager->RefreshAllToken();
        } else {
            engine::Log::Warning("No DailyTaskManager: the daily tasks keep yesterday's tokens");
        }
        if (status != nullptr) {
            // A gap of 100 days still counts as 100, but a longer one counts as a single day.
            const int n = d > 100.0 ? 1 : static_cast<int>(d);
            status->MasterFullScreenAd = 3;
            status->RateDayPast = AddSaturated(status->RateDayPast, n);
            status->CurrentDay = AddSaturated(status->CurrentDay, n);
            status->CanRateUs = true;
            status->ShowFirst = true;
            status->FirstSignIn = true;
            status->ShowSecondTime = 2;
            // Integer division makes this a step of 0.05 per 20 levels: an index of 45 gives 45 /
            // 20 = 2, so 0.4.
            status->SubSequenceProbability =
                0.5f - 0.05f * static_cast<float>(status->CurrentFinishedLevelIndex / 20);
            if (status->RateDayPast > 30) {
                status->RateDayPast = 0;
                status->TotalRateUsTimes = 5;
            }
            status->hasATask = true;
            status->hasBTask = true;
            status->hasCTask = true;
            status->canShowInbox = status->FinishedFirstLevel;
        }
    }
    if (status != nullptr && status->TodayFirstLoginGame) {
        status->FirstLoginGameTime = now;
        status->TodayFirstLoginGame = false;
    }
}

// Three refill rules apply: atLeastOne restores a spent token but leaves a larger stock alone,
// climb adds one per refresh up to 6, and offers are reset to their allowance whatever is left.
void TimeRecorder::RefreshToken(double dayPast) {
    auto atLeastOne = [](int& token) {
        if (token <= 0) token = 1;
    };
    auto climb = [](int& token) {
        if (token <= 5) token += 1;
    };
    atLeastOne(LotteryBoxToken);
    atLeastOne(DailyWildCardToken);
    atLeastOne(MercyGiftToken);
    atLeastOne(UserSaverGiftToken);
    if (NoVideoGiftToken <= 5) NoVideoGiftToken = 6;
    atLeastOne(NotificationTimes);
    climb(AddCardInSamePriceToken);
    climb(DiscountWildToken);
    climb(AddCardVideoToken);
    climb(DiscountLightningToken);
    atLeastOne(WelfareTimeToken);
    // Unlike the other tokens, this one grows with the days passed: 3.0 adds 3.
    DailySignInToken = AddSaturated(DailySignInToken, static_cast<long long>(dayPast));
    if (PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->ConsecutiveSignIn == 7) {
        PlayerStatusData::Instance->ConsecutiveSignIn = 0;
    }
    for (SalesData& sale : SalesDatas)
        sale.TokenCount = DailySalesTokens(sale.SalesType);
    if (whatsAppCoinToken <= 2) whatsAppCoinToken = 3;
    atLeastOne(messengerCoinToken);
    atLeastOne(textCoinToken);
    atLeastOne(emailCoinToken);
    atLeastOne(compBackRewardToken);
    atLeastOne(freePropToken);
}

int TimeRecorder::DailySalesTokens(SalesType type) {
    switch (type) {
        case SalesType::GoldSale:
        case SalesType::WildSale:
        case SalesType::LightningSale:
        case SalesType::FirstSale:
        case SalesType::dontgiveup:
            return 1;
        default:
            return 2;
    }
}

// Null for a value outside the enum, which GetToken turns into -1 and ChangeToken ignores.
int* TimeRecorder::TokenField(TimeToken tokenType) {
    switch (tokenType) {
        case TimeToken::DailySignIn:
            return &DailySignInToken;
        case TimeToken::DailyWild:
            return &DailyWildCardToken;
        case TimeToken::LotteryBox:
            return &LotteryBoxToken;
        case TimeToken::MercyGift:
            return &MercyGiftToken;
        case TimeToken::UserSaverGift:
            return &UserSaverGiftToken;
        case TimeToken::NoVideoGift:
            return &NoVideoGiftToken;
    }
    return nullptr;
}

// Returns the count from before the change: with one token left, a change of -1 returns 1 and
// leaves 0.
int TimeRecorder::GetToken(TimeToken tokenType, int change) {
    int* token = TokenField(tokenType);
    if (token == nullptr) return -1;
    const int value = *token;
    *token = AddSaturated(*token, change);
    return value;
}

void TimeRecorder::ChangeToken(TimeToken tokenType, int changeTo) {
    if (int* token = TokenField(tokenType)) *token = changeTo;
}

// Asking also spends a token, even at zero, so the count can go negative; the next refresh lifts
// it back to 1.
bool TimeRecorder::HasNewLotteryToken() {
    const bool has = LotteryBoxToken > 0;
    LotteryBoxToken -= 1;
    return has;
}

int TimeRecorder::GetSecBeforeLastRecevieGift() const {
    return WholeSeconds(engine::Clock::Now() - LastGetGift);
}

void TimeRecorder::UpdateLastGiftTime() {
    LastGetGift = engine::Clock::Now();
}

void TimeRecorder::UpdateLastInMapTime() {
    LastInMapArea = engine::Clock::Now();
}

int TimeRecorder::GetSalesToken(SalesType type) const {
    for (const SalesData& sale : SalesDatas) {
        if (sale.SalesType == type) return sale.TokenCount;
    }
    return -1;
}

// True replaces the count, false adds to it, so a negative tokenCount then spends.
void TimeRecorder::SetSalesToken(SalesType type, int tokenCount, bool setOrChange) {
    for (SalesData& sale : SalesDatas) {
        if (sale.SalesType == type) sale.TokenCount = setOrChange ? tokenCount : sale.TokenCount + tokenCount;
    }
}

void TimeRecorder::UpdateSalesTime(SalesType salesType) {
    const engine::DateTime now = engine::Clock::Now();
    for (SalesData& sale : SalesDatas) {
        if (sale.SalesType == salesType) sale.SalesStartingTime = now;
    }
}

void TimeRecorder::UpdateSalesTimeToCantUse(SalesType salesType) {
    for (SalesData& sale : SalesDatas) {
        if (sale.SalesType == salesType) sale.SalesStartingTime = engine::DateTime::MinValue;
    }
}

// The pointer leads into SalesDatas and stays valid only until that vector reallocates or drops
// the record.
SalesData* TimeRecorder::GetSalesData(SalesType type) {
    for (SalesData& sale : SalesDatas) {
        if (sale.SalesType == type) return &sale;
    }
    engine::Log::Warning(SalesTypeName(type) + " Does not exist");
    return nullptr;
}

int TimeRecorder::GetSalesTime(SalesType type) const {
    for (const SalesData& sale : SalesDatas) {
        if (sale.SalesType != type) continue;
        const int seconds = WholeSeconds(engine::Clock::Now() - sale.SalesStartingTime);
        // A start in the future, as after the clock was set back, reads as 99999 seconds, nearly
        // 28 hours, rather than as a negative time.
        return seconds < 0 ? 99999 : seconds;
    }
    // No record, no start to count from: the offer counts as long expired.
    return INT_MAX;
}

engine::Routine TimeRecorder::StartChecking() {
    for (;;) {
        const int s = GetSecBeforeLastRecevieGift();
        const int m = IntervalLoot::MaxSec;
        if (OnGiftFinishTicking.HasListeners()) OnGiftFinishTicking.Invoke(s >= m);
        // The time is read again because a listener of the first event may have restarted the gift
        // wait.
        if (OnUpdateTicking.HasListeners()) OnUpdateTicking.Invoke(GetSecBeforeLastRecevieGift());
        co_await engine::Wait::Seconds(1.0f);
    }
}
