#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Runs a callback after a delay on the game loop, once or repeatedly. Calls scheduled from other
// threads wait in a locked inbox that the next frame step takes in, in order.
class DelayManager : public engine::Component {
  public:
    using Dependence = std::vector<engine::Ref<engine::Object>>;

    // One scheduled call; idle entries stay in the list and are reused.
    class DelayFun {
      public:
        bool isRun = false;
        Dependence dependence;
        float delay = 0.0f;
        unsigned int loop = 0;  // 0: without end
        std::function<void()> callBack;
        float timer = 0.0f;
        bool isPause = false;
        bool ignorePause = false;

        bool IsRun() const { return isRun; }
        void Pause() { isPause = true; }
        void UnPause() { isPause = false; }
        void Stop() { Clear(); }
        void Run(float deltaTime);
        void Clear();
    };
    using Entry = std::shared_ptr<DelayFun>;

    static engine::Ref<DelayManager> instance;
    std::vector<Entry> runList;

    // The manager; made as a scene object named "DelayManager" when there is none.
    static DelayManager* Instance();

    static Entry DelayCallBack(float delay, std::function<void()> callBack, unsigned int loop,
                               bool ignorePause, Dependence dependence = {});
    static Entry DelayCallBack(float delay, std::function<void()> callBack, bool ignorePause,
                               Dependence dependence = {});
    static Entry DelayCallBack(float delay, std::function<void()> callBack, unsigned int loop,
                               Dependence dependence = {});
    static Entry DelayCallBack(float delay, std::function<void()> callBack, Dependence dependence = {});

    static void PasueAll();
    static void UnPasueAll();
    static void StopAll();
    static void DontDestroy();
    static void DestroySelf();

    static void ResetStatics();

  protected:
    void Awake() override;
    void Update() override;

  private:
    Entry _DelayCallBack(float delay, std::function<void()> callBack, unsigned int loop, bool ignorePause,
                         Dependence dependence);
    void Place(Entry entry);
    void TakeInbox();

    static bool OnGameThread();
    static std::mutex s_inboxLock;
    static std::vector<Entry> s_inbox;
};
