#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "mScript/Statistic/LevelFinishStat.h"
#include "mScript/Statistic/StatFields.h"

// The reporting facade. The analytics calls are hooks without effect; what it keeps is the record of
// the running level (whose booster uses the difficulty control reads), the run's losing streak and
// the level-win milestone events of the event-tracking service.
class StatReporter : public engine::Component {
  public:
    static StatReporter* Instance;

    // While alive, keeps every event reported (for tests); the reports go nowhere else.
    class Capture {
      public:
        struct Event {
            std::string name;
            StatFields fields;
        };
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Event>& Events() const { return _events; }
        std::size_t CountOf(std::string_view name) const;
        void Clear() { _events.clear(); }

      private:
        friend class StatReporter;
        std::vector<Event> _events;
    };

    LevelFinishStat currentFinishStat;
    // The run's losing streak; not saved.
    int LianBai = 0;

    void EventLog(const std::string& eventName, const StatFields& fields = {});
    void EventTestLevel_21_80RewardAdPlay() {}
    void EventTestLevel_21_80InterAdPlay() {}
    void EventTestLevel_21_80Group() {}
    void EventTestLevel_21_80EndGame(int add3Times, int add5Times);
    void SendAtlantisLevelFinishEvent() {}
    void EventDownloadStart(const std::string& resName, std::int64_t size, int resType);
    void EventDownloadFinished(const std::string& name, bool success, float time, std::int64_t size,
                               int resType);
    void EventDownloadingPlayNow(bool IsInit);
    void EventDownloadFailedPlayNow(bool IsInit);
    void EventConnection(bool linked);

    // The level-finish report: reports nothing; resets the record. The arguments are not used.
    void SendLevelFinishEvent(int add3Times, int add5Times);
    // The milestone event of a first win that raised the finished-level index (15, 30, 60, 150, 250,
    // 500, 750); nothing for other levels.
    void AdjustWin(int level);
    // A debug aid: the event and its parameters as a toast.
    void DebugLog(const std::string& eventId, const std::map<std::string, std::string>& parameters);
    // Logs info and shows it as a short Android toast.
    static void MakeToast(const std::string& info);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Not reset with the statics: a capture outlives a restart of the game.
    static inline Capture* s_capture = nullptr;
};
