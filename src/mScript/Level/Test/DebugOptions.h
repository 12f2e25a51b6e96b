#pragma once

// The testers' options: properties and actions shown on the debug console when the game runs with
// it. Plain values; the actions reach the game's objects when they run.
class DebugOptions {
  public:
    int LevelIndex = 0;
    int MasterIndex = 0;
    float PopCardSpeed = 1.0f;
    int AreaIndex = 0;
    int UnlockLevelIndex = 0;
    bool ControlParameters = false;
    int SubSequenceLength = 3;
    int CreateSequenceMethod = 0;
    float RandomCardPercentage = 0.25f;
    int Meter1 = 7;
    int Meter2 = 8;
    int Meter3 = 6;
    int LevelIndex13 = 1;
    int TestLevelIndex = 21;

    // The highest area an unlock may name.
    static constexpr int kLastArea = 92;

    // Properties kept elsewhere.
    static bool LevelFirstTry();
    static void SetLevelFirstTry(bool on);
    static bool LevelFreeitem();
    static void SetLevelFreeitem(bool on);
    static bool ExperimentA();
    static void SetExperimentA(bool on);

    void AddSpecialCard();
    void AddMoney();
    void LoadLevel();
    void LoadMasterLevel();
    void SetSpeed();
    void UnlockLevel();
    void Load13Level();
    void LoadTestLevel();
    void SetLevelSequence();
    void AddStar();
    void SetStreakMeter();

    // Shows this object's properties and actions on the debug console; it must outlive them.
    void RegisterWithConsole();
};
