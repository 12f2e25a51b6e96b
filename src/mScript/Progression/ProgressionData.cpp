/*
 * Answers how far the player has come in the campaign, the master levels and Atlantis, and opens
 * what follows a won level. UnlockNextStage unlocks the next level or area and leaves the outcome
 * in _nextOperation, which GetNextOperation reads and can clear. Atlantis results live in lists of
 * their own, numbered from 1 on the outside, while how much of Atlantis to show is worked out from
 * the open campaign areas. Area indexes passed in must be valid, whereas level and article numbers
 * outside the Atlantis lists are ignored or read as not achieved.
 */
#include "mScript/Progression/ProgressionData.h"

#include <algorithm>

#include "engine/locale/Localization.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/Singleton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/Settings/PortraitManager.h"
#include "platform/PlatformSettings.h"

namespace {

void QueueDownloads() {
    if (DownloadManage::Instance != nullptr) DownloadManage::Instance->CheakAndStartDownLoads();
}

}  // namespace

int ProgressionData::GetCurrentAreaIndex() {
    // Adds area 0 only if this world has no entry; an existing index is left as it is.
    auto [it, added] = CurrentAreaDict.try_emplace(CurrentWorldIndex, 0);
    return it->second;
}

int ProgressionData::LevelCount(int area) const {
    return static_cast<int>(areaList[static_cast<std::size_t>(area)].levelProgressionDatas.size());
}

bool ProgressionData::LastLevelWon(int area) const {
    const auto& levels = areaList[static_cast<std::size_t>(area)].levelProgressionDatas;
    return !levels.empty() && levels.back().WinningTimes > 0;
}

int ProgressionData::UnlockedAreaRun(int limit) const {
    int n = 0;
    // Stops at the first locked area: open, open, locked, open gives 2. The last area of the run
    // is therefore at n - 1.
    while (n < limit && n < static_cast<int>(areaList.size()) &&
           !areaList[static_cast<std::size_t>(n)].Locked)
        ++n;
    return n;
}

int ProgressionData::UnlockedLevelCount(int area) const {
    int count = 0;
    // Goes through the whole area, so open levels behind a locked one count too.
    for (const auto& level : areaList[static_cast<std::size_t>(area)].levelProgressionDatas) {
        if (!level.Locked) ++count;
    }
    return count;
}

void ProgressionData::UnlockNextStage() {
    const int a = GetCurrentAreaIndex();
    AreaLocationInfo& area = areaList[static_cast<std::size_t>(a)];
    const int L = area.CurrentLevelIndex;
    const int areaCount = static_cast<int>(areaList.size());
    PlayerStatusData* status = PlayerStatusData::Instance;
    // In an area of 10 levels, finishing index 8 opens index 9, while finishing index 9 moves on
    // to the next area or, in the last area, ends the game.
    if (L < LevelCount(a) - 1) {
        // Reads the index that UpdateData writes, so the win has to be recorded before this call
        // for the new value to be seen.
        if (status != nullptr && status->CurrentFinishedLevelIndex == 30) QueueDownloads();
        area.levelProgressionDatas[static_cast<std::size_t>(L + 1)].Locked = false;
        _nextOperation = NextOperation::GoToNextLevel;
    } else if (a < areaCount - 1) {
        // Must be tested before the second area is unlocked below; the lock is what tells the
        // first completion from a replay.
        if (a == 0 && areaList[1].Locked && status != nullptr) {
            if (!status->FirstSBFromBoat) {
                status->FirstSBFromBoat = true;
                if (SceneTransitor* transitor = Singleton<SceneTransitor>::Instance())
                    transitor->SBFromBoat = true;
            }
            // Assigned only while still 0, so a later pass keeps the value. Range excludes its
            // upper bound, giving 1 or 2 in the US.
            if (status->TestLevel_21_80 == 0) {
                status->TestLevel_21_80 =
                    platform::PlatformSettings::DeviceCountry() == "US" ? engine::Random::Range(1, 3) : 3;
            }
        }
        _nextOperation = NextOperation::GoToNextArea;
        // Opens the area itself; the levels inside keep their own Locked flags.
        areaList[static_cast<std::size_t>(a + 1)].Locked = false;
        QueueDownloads();
    } else {
        _nextOperation = NextOperation::FinishTheWholeGame;
    }
}

void ProgressionData::UnlockNextMasterLevel() {
    const std::size_t next = static_cast<std::size_t>(MasterArea.CurrentLevelIndex) + 1;
    // A current index of -1 would wrap round to next = 0 and open the first level, hence the test
    // for a negative index; the size test covers the last level.
    if (MasterArea.CurrentLevelIndex >= 0 && next < MasterArea.levelProgressionDatas.size()) {
        MasterArea.levelProgressionDatas[next].Locked = false;
    }
    // Clears any step left over from the campaign, so a master win does not send the player to
    // another level or area.
    _nextOperation = NextOperation::DoNothing;
}

NextOperation ProgressionData::GetNextOperation(bool reset) {
    // Copied before the reset, so the caller still gets the old value; passing false only looks at
    // it.
    const NextOperation pending = _nextOperation;
    if (reset) _nextOperation = NextOperation::DoNothing;
    return pending;
}

std::vector<int> ProgressionData::GetTotalTimes() {
    int plays = 0;
    int wins = 0;
    for (const auto& area : areaList) {
        // Counting ends at the first locked area, while the break in the inner loop leaves only
        // that area and goes on with the next.
        if (area.Locked) break;
        for (const auto& level : area.levelProgressionDatas) {
            if (level.Locked) break;
            plays += level.TotalPlayTimes;
            wins += level.WinningTimes;
        }
    }
    for (const auto& level : MasterArea.levelProgressionDatas) {
        if (level.Locked) break;
        plays += level.TotalPlayTimes;
        wins += level.WinningTimes;
    }
    // Reading the totals also marks the portrait data as up to date, so this call has a side
    // effect beyond the sums.
    if (PortraitManager::instance != nullptr) PortraitManager::instance->needNewData = false;
    // Plays come first, wins second.
    return {plays, wins};
}

int ProgressionData::GetIslandFinishCount(int index) const {
    int count = 0;
    for (const auto& level : areaList[static_cast<std::size_t>(index)].levelProgressionDatas) {
        // Levels behind the first locked one are not looked at, even if they hold wins.
        if (level.Locked) break;
        if (level.WinningTimes > 0) ++count;
    }
    return count;
}

int ProgressionData::GetIslandStarCollectCount(int index) const {
    int stars = 0;
    for (const auto& level : areaList[static_cast<std::size_t>(index)].levelProgressionDatas) {
        if (level.Locked) break;
        stars += level.GetCurrentStarCount();
    }
    return stars;
}

std::pair<int, int> ProgressionData::GetAreaStars(int areaIndex) const {
    int stars = 0;
    const auto& levels = areaList[static_cast<std::size_t>(areaIndex)].levelProgressionDatas;
    for (const auto& level : levels)
        stars += level.GetCurrentStarCount();
    // The second number is the maximum for all levels, locked ones included: 10 levels give 30.
    return {stars, 3 * static_cast<int>(levels.size())};
}

AreaLocationInfo& ProgressionData::GetAreaLocationInfoWithIndex(int index) {
    return areaList[static_cast<std::size_t>(index)];
}

int ProgressionData::GetLevelIndex(int area) const {
    return areaList[static_cast<std::size_t>(area)].CurrentLevelIndex;
}

void ProgressionData::SetLevelIndex(int area, int level) {
    areaList[static_cast<std::size_t>(area)].CurrentLevelIndex = level;
}

int ProgressionData::LevelFromIsland(int level) const {
    int total = 0;
    for (std::size_t i = 0; i < areaList.size(); ++i) {
        total += static_cast<int>(areaList[i].levelProgressionDatas.size());
        // Gives the area's number counted from 1. With two areas of 20, level 20 gives 1, level 21
        // gives 2 and level 41, past the end, gives 3.
        if (total >= level) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(areaList.size()) + 1;
}

int ProgressionData::MaxLevel() const {
    const int n = UnlockedAreaRun(static_cast<int>(areaList.size()));
    if (n == 0) return 0;
    // Only the last area of the open run is counted by its unlocked levels; those before it count
    // in full. Two areas of 20 followed by one with 5 open levels give 45.
    int result = UnlockedLevelCount(n - 1);
    for (int i = 0; i < n - 1; ++i)
        result += LevelCount(i);
    return result;
}

// --- Atlantis ---

bool ProgressionData::AtlantisWorldRange(int index, int& first, int& last) {
    // Both ends are inclusive and the ranges follow on without gaps: index 2 covers 501 to 1100,
    // which is 600 levels. For a bad index, first and last stay untouched.
    static const int kFirst[] = {1, 201, 501, 1101, 1401};
    static const int kLast[] = {200, 500, 1100, 1400, 3400};
    if (index < 0 || index > 4) return false;
    first = kFirst[index];
    last = kLast[index];
    return true;
}

int ProgressionData::GetAtlantisLevelPass(int level) const {
    // A saved list shorter than the track (an old or damaged save) reads as not passed.
    if (level < 1 || level > static_cast<int>(atlantisLevelProgress.size())) return 0;
    return atlantisLevelProgress[static_cast<std::size_t>(level - 1)];
}

void ProgressionData::SetAtlantisLevelPass(int level, int value) {
    if (level < 1 || level > static_cast<int>(atlantisLevelProgress.size())) return;
    int& stored = atlantisLevelProgress[static_cast<std::size_t>(level - 1)];
    // Only a higher value is stored, so replaying a level with a poorer result cannot lower it.
    if (value > stored) stored = value;
}

int ProgressionData::GetAtlantisLevelFirstUnPass(int index) const {
    int first = 0;
    int last = 0;
    if (!AtlantisWorldRange(index, first, last)) return -1;
    for (int n = first; n <= last; ++n) {
        // A level beyond the saved list reads as 0, so it is returned as the first one not passed.
        // The -1 below means that all are passed, the same value as for a bad index.
        if (GetAtlantisLevelPass(n) == 0) return n;
    }
    return -1;
}

int ProgressionData::GetAtlantisLevelPassCount(int index) const {
    int first = 0;
    int last = 0;
    if (!AtlantisWorldRange(index, first, last)) return 0;
    int count = 0;
    for (int n = first; n <= last; ++n) {
        if (GetAtlantisLevelPass(n) > 0) ++count;
    }
    return count;
}

int ProgressionData::GetAtlantisLevelMaxShowLevel() const {
    // Looks at the first 28 areas at most; a is the index of the last one in the open run, or -1
    // if there is none.
    const int a = UnlockedAreaRun(28) - 1;
    if (a < 0) return 0;
    int result = 0;
    for (int i = 0; i < a; ++i)
        result += LevelCount(i);
    // The newest area counts only once its last level is won. With three open areas of 20, the
    // result is 40 before that and 60 after.
    if (LastLevelWon(a)) result += LevelCount(a);
    return result;
}

int ProgressionData::GetAtlantisJigasawCount(int start, int end) const {
    int count = 0;
    // Start and end are positions from zero with end excluded, unlike the level numbers above: 0
    // and 5 cover levels 1 to 5. Both are cut to the saved list.
    const int last = std::min(end, static_cast<int>(atlantisLevelProgress.size()));
    for (int i = std::max(start, 0); i < last; ++i) {
        if (atlantisLevelProgress[static_cast<std::size_t>(i)] > 0) ++count;
    }
    return count;
}

int ProgressionData::GetAtlantisJigasawCount(int index) const {
    // Despite sharing a name with the range version, this gives the size of an area, numbered from
    // 1, and not the player's progress.
    return LevelCount(index - 1);
}

int ProgressionData::GetAtlantisUnPassLevelIndex(int start, int end) const {
    // Entries the saved list does not hold count as not passed.
    for (int i = std::max(start, 0); i < end; ++i) {
        // The size test comes first so that a missing entry is not read. The returned position
        // counts from zero, so the level number is one higher.
        if (i >= static_cast<int>(atlantisLevelProgress.size()) ||
            atlantisLevelProgress[static_cast<std::size_t>(i)] == 0)
            return i;
    }
    return -1;
}

bool ProgressionData::GetAtlantisArticleAchieve(int index) const {
    // Articles are numbered from 1, so 0 is out of range.
    if (index < 1 || index > static_cast<int>(atlantisArticleProgress.size())) return false;
    return atlantisArticleProgress[static_cast<std::size_t>(index - 1)];
}

void ProgressionData::SetAtlantisArticleAchieve(int index) {
    if (index < 1 || index > static_cast<int>(atlantisArticleProgress.size())) return;
    atlantisArticleProgress[static_cast<std::size_t>(index - 1)] = true;
}

int ProgressionData::GetAtlantisArticleFirstUnPass() const {
    for (std::size_t i = 0; i < atlantisArticleProgress.size(); ++i) {
        if (!atlantisArticleProgress[i]) return static_cast<int>(i) + 1;
    }
    // With everything achieved this gives the last article's number, so the result alone does not
    // tell a finished list from one lacking only its last article. An empty list gives 0.
    return GetAtlantisArticleMaxIndex();
}

int ProgressionData::GetAtlantisArticleMaxIndex() const {
    return static_cast<int>(atlantisArticleProgress.size());
}

int ProgressionData::GetAtlantisArticleAchieveCount() const {
    int count = 0;
    for (bool achieved : atlantisArticleProgress) {
        if (achieved) ++count;
    }
    return count;
}

int ProgressionData::GetAtlantisArticleMaxShowIndex() const {
    const int a = UnlockedAreaRun(static_cast<int>(areaList.size())) - 1;
    if (a < 0) return 0;
    // One article for each completed area: with three open, a is 2, and winning the last level of
    // the third makes it 3.
    return a + (LastLevelWon(a) ? 1 : 0);
}

int ProgressionData::GetAtlantisArticleUnlockLevel(int index) const {
    int total = 0;
    // Adds up the first index areas, so it gives the number of the level that ends the area
    // belonging to the article: with areas of 20, article 2 gives 40. The index must not exceed
    // the number of areas.
    for (int i = 0; i < index; ++i)
        total += LevelCount(i);
    return total;
}

std::string ProgressionData::GetAtlantisWorldName(int index) const {
    // The terms are also the keys of the translation tables.
    std::string term;
    int number = 0;
    // The number starts again at 1 in each group: 8 is the last of the first group, 9 gives MARINE
    // 1, 17 gives CATE 1, 29 gives OCEAN 1 and 37 gives Paradise 1. The last group has no upper
    // limit.
    if (index < 9) {
        term = "Bizarre";
        number = index;
    } else if (index <= 16) {
        term = "MARINE";
        number = index - 8;
    } else if (index <= 28) {
        term = "CATE";
        number = index - 16;
    } else if (index <= 36) {
        term = "OCEAN";
        number = index - 28;
    } else {
        term = "Paradise";
        number = index - 36;
    }
    return engine::Localization::Get(term) + "-" + std::to_string(number);
}
