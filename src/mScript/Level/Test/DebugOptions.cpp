/*
 * Puts a set of plain tuning values and the actions that use them on the debug console. Editing
 * one of this object's own values changes nothing in the game by itself; the matching action later
 * copies it into the table, the player's status or the level loader. The three flags are the
 * exception, since they write straight to state kept by TestLevelLoader and PlayerStatusData.
 * Actions look up their target when they run and do nothing if it does not exist.
 */
#include "mScript/Level/Test/DebugOptions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/DebugConsole.h"

namespace {

using Console = platform::DebugConsole;

// Searched for on each call instead of being kept, because the table may come and go with its
// scene; null when there is none.
LevelManager* Table() {
    return engine::GameObject::FindObjectOfType<LevelManager>();
}

// Exposes a number or bool held in memory. Both lambdas keep the raw pointer, so the field must
// live as long as the registration. Values pass through double in both directions, which holds
// every int and float exactly.
template <typename T>
Console::Property Field(const char* name, Console::Kind kind, T* field) {
    return {name, kind, [field, kind] { return Console::Format(kind, static_cast<double>(*field)); },
            [field, kind](const std::string& text) {
                double v = 0.0;
                // Text that does not parse is refused before the write, so the field keeps its old
                // value.
                if (!Console::Parse(kind, text, v)) return false;
                *field = static_cast<T>(v);
                return true;
            }};
}

// Exposes a bool through a getter and a setter instead of a pointer, for state whose owner may be
// absent when the console reads or writes it.
Console::Property Flag(const char* name, bool (*get)(), void (*set)(bool)) {
    return {name, Console::Kind::Bool,
            [get] { return Console::Format(Console::Kind::Bool, get() ? 1.0 : 0.0); },
            [set](const std::string& text) {
                double v = 0.0;
                if (!Console::Parse(Console::Kind::Bool, text, v)) return false;
                set(v != 0.0);
                return true;
            }};
}

}  // namespace

bool DebugOptions::LevelFirstTry() {
    return TestLevelLoader::LevelFirstTry;
}
void DebugOptions::SetLevelFirstTry(bool on) {
    TestLevelLoader::LevelFirstTry = on;
}
bool DebugOptions::LevelFreeitem() {
    return TestLevelLoader::LevelFreeitem;
}
void DebugOptions::SetLevelFreeitem(bool on) {
    TestLevelLoader::LevelFreeitem = on;
}
// Reads false both for a group other than 2 and when there is no player status yet.
bool DebugOptions::ExperimentA() {
    return PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->TestLevel_21_80 == 2;
}
void DebugOptions::SetExperimentA(bool on) {
    // Off is the ordinary level set, 1, not "no group".
    if (PlayerStatusData::Instance != nullptr) PlayerStatusData::Instance->TestLevel_21_80 = on ? 2 : 1;
}

// Raises only the counts of types already in the inventory by 5; an empty inventory stays empty.
void DebugOptions::AddSpecialCard() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    for (auto& [type, count] : status->Inventory)
        count += 5;
}

void DebugOptions::AddMoney() {
    if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(10000.0f);
}

// The loader's result is dropped here; a refused index shows up only in the loader's log.
void DebugOptions::LoadLevel() {
    if (TestLevelLoader* loader = TestLevelLoader::Instance) loader->LoadLevel(LevelIndex);
}

void DebugOptions::LoadMasterLevel() {
    if (TestLevelLoader* loader = TestLevelLoader::Instance) loader->LoadMasterLevel(MasterIndex);
}

// Hands PopCardSpeed to the table of the current scene only; with no table the value stays in the
// property until the action is run again.
void DebugOptions::SetSpeed() {
    if (LevelManager* table = Table()) table->PopCardTime = PopCardSpeed;
}

void DebugOptions::UnlockLevel() {
    // The clamp is written back to the property, so entering 100 unlocks in area 92 and the
    // console then shows 92.
    AreaIndex = std::min(AreaIndex, kLastArea);
    // Negative numbers name no area or level.
    if (AreaIndex < 0 || UnlockLevelIndex < 0) return;
    if (PersistentData* progress = PersistentData::Instance())
        progress->UnlockLevel(AreaIndex, UnlockLevelIndex);
    // Comes after the unlock so that the download check can see the new progress. It runs even if
    // there was no PersistentData to unlock in.
    if (DownloadManage* downloads = DownloadManage::Instance) downloads->CheakAndStartDownLoads();
}

void DebugOptions::Load13Level() {
    if (TestLevelLoader* loader = TestLevelLoader::Instance) loader->LoadLevel_13(LevelIndex13);
}

void DebugOptions::LoadTestLevel() {
    if (TestLevelLoader* loader = TestLevelLoader::Instance) loader->LoadTestLevel(TestLevelIndex);
}

// Each value is checked on its own: one out of range is skipped and the rest still apply. With
// SubSequenceLength 7 and RandomCardPercentage 0.5, the length in the status stays as it was and
// the percentage becomes 0.5. A NaN percentage fails both comparisons and is skipped too.
void DebugOptions::SetLevelSequence() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    status->ControlParameters = ControlParameters;
    if (CreateSequenceMethod >= 0 && CreateSequenceMethod <= 3)
        status->CreateSequenceMethod = CreateSequenceMethod;
    if (SubSequenceLength >= 1 && SubSequenceLength <= 5) status->SubSequenceLength = SubSequenceLength;
    if (RandomCardPercentage >= 0.0f && RandomCardPercentage <= 1.0f)
        status->RandomCardPercentage = RandomCardPercentage;
}

// Sets the count to 20 whatever it was, so running it twice does not add up.
void DebugOptions::AddStar() {
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->CollectStarNum = 20;
}

void DebugOptions::SetStreakMeter() {
    LevelManager* table = Table();
    ComboCounter* counter = table != nullptr ? table->Counter.get() : nullptr;
    if (counter == nullptr) return;
    // The meters are the length of each step, while the counter wants running totals: the defaults
    // 7, 8 and 6 become 7, 15 and 21.
    counter->CountTier1 = Meter1;
    counter->CountTier2 = Meter1 + Meter2;
    counter->CountTier3 = Meter1 + Meter2 + Meter3;
}

// Builds the whole table of properties and actions, then moves it into the console. The entries
// hold pointers into this object, so it must not be moved or copied elsewhere in the hope that
// they follow.
void DebugOptions::RegisterWithConsole() {
    using K = Console::Kind;
    Console::Options o;
    o.title = "Debug options";
    o.properties = {
        Flag("LevelFirstTry", &LevelFirstTry, &SetLevelFirstTry),
        Flag("LevelFreeitem", &LevelFreeitem, &SetLevelFreeitem),
        Flag("ExperimentA", &ExperimentA, &SetExperimentA),
        Field("LevelIndex", K::Int, &LevelIndex),
        Field("MasterIndex", K::Int, &MasterIndex),
        Field("PopCardSpeed", K::Float, &PopCardSpeed),
        Field("AreaIndex", K::Int, &AreaIndex),
        Field("UnlockLevelIndex", K::Int, &UnlockLevelIndex),
        Field("ControlParameters", K::Bool, &ControlParameters),
        Field("SubSequenceLength", K::Int, &SubSequenceLength),
        Field("CreateSequenceMethod", K::Int, &CreateSequenceMethod),
        Field("RandomCardPercentage", K::Float, &RandomCardPercentage),
        Field("Meter1", K::Int, &Meter1),
        Field("Meter2", K::Int, &Meter2),
        Field("Meter3", K::Int, &Meter3),
        Field("LevelIndex13", K::Int, &LevelIndex13),
        Field("TestLevelIndex", K::Int, &TestLevelIndex),
    };
    // Binds a member function to this object, so that the console can call it without arguments.
    auto act = [this](const char* name, void (DebugOptions::*run)()) {
        return Console::Action{name, [this, run] { (this->*run)(); }};
    };
    o.actions = {
        act("AddSpecialCard", &DebugOptions::AddSpecialCard),
        act("AddMoney", &DebugOptions::AddMoney),
        act("LoadLevel", &DebugOptions::LoadLevel),
        act("LoadMasterLevel", &DebugOptions::LoadMasterLevel),
        act("SetSpeed", &DebugOptions::SetSpeed),
        act("UnlockLevel", &DebugOptions::UnlockLevel),
        act("Load13Level", &DebugOptions::Load13Level),
        act("LoadTestLevel", &DebugOptions::LoadTestLevel),
        act("SetLevelSequence", &DebugOptions::SetLevelSequence),
        act("AddStar", &DebugOptions::AddStar),
        act("SetStreakMeter", &DebugOptions::SetStreakMeter),
    };
    Console::Register(std::move(o));
}
