/*
 * Steps a list of timed callbacks once a frame and keeps finished entries for later calls. A call
 * made on the game thread goes straight into runList, creating the manager if there is none; one
 * from another thread goes through s_inbox, which Update empties before it steps the list. runList
 * has no lock and belongs to the game thread, while s_inboxLock guards s_inbox. The entry handed
 * back is shared with the list, so its holder can pause or stop the call.
 */
#include "DelayManager.h"

#include <atomic>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

engine::Ref<DelayManager> DelayManager::instance;
std::mutex DelayManager::s_inboxLock;
std::vector<DelayManager::Entry> DelayManager::s_inbox;

namespace {
// The thread that made the manager runs the frame loop.
std::atomic<std::thread::id> s_gameThread{std::this_thread::get_id()};
const bool kRegistered = (engine::StaticReset::Register(&DelayManager::ResetStatics), true);
}  // namespace

void DelayManager::ResetStatics() {
    instance.reset();
    std::lock_guard<std::mutex> guard(s_inboxLock);
    s_inbox.clear();
}

bool DelayManager::OnGameThread() {
    return std::this_thread::get_id() == s_gameThread;
}

// Drops the callback with whatever it captured and marks the entry as free for reuse. The timer
// and the pause flags keep their values, so whoever reuses the entry has to set them.
void DelayManager::DelayFun::Clear() {
    callBack = nullptr;
    delay = 0.0f;
    loop = 0;
    dependence.clear();
    isRun = false;
}

void DelayManager::DelayFun::Run(float deltaTime) {
    if (!isRun) return;
    if (isPause && !ignorePause) return;
    // The test comes before the time is added and is strict: with delay 1.0 and steps of 0.25 the
    // timer reads 1.25 after the fifth frame, and the sixth one fires.
    if (timer > delay) {
        timer = 0.0f;
        for (const auto& object : dependence) {
            // One destroyed dependence cancels the call for good. This is checked only when the
            // delay is over, and the return must follow at once because Clear empties the list
            // being walked.
            if (!object) {
                Clear();
                return;
            }
        }
        // The entry stays live during the call; the callback may stop or reuse it.
        if (callBack) {
            // Runs a copy, since a callback that stops its own entry resets callBack while it is
            // still executing.
            std::function<void()> call = callBack;
            call();
        }
        // A loop of 3 counts 2, 1, 0 and then frees the entry. Zero skips the countdown, which
        // covers both endless calls and an entry stopped by its own callback.
        if (loop != 0) {
            --loop;
            if (loop == 0) Clear();
        }
    }
    timer += deltaTime;
}

DelayManager* DelayManager::Instance() {
    if (DelayManager* current = instance.get()) return current;
    engine::GameObject* object = engine::GameObject::Create("DelayManager");
    s_gameThread.store(std::this_thread::get_id());
    return object->AddComponent<DelayManager>();
}

void DelayManager::Awake() {
    instance = engine::Ref<DelayManager>(this);
    s_gameThread.store(std::this_thread::get_id());
}

DelayManager::Entry DelayManager::DelayCallBack(float delay, std::function<void()> callBack,
                                                unsigned int loop, bool ignorePause, Dependence dependence) {
    if (!OnGameThread()) {
        // Scene objects are made on the game thread only: the entry waits for the next frame step.
        auto entry = std::make_shared<DelayFun>();
        entry->delay = delay;
        entry->callBack = std::move(callBack);
        entry->dependence = std::move(dependence);
        entry->loop = loop;
        entry->ignorePause = ignorePause;
        entry->isRun = true;
        std::lock_guard<std::mutex> guard(s_inboxLock);
        s_inbox.push_back(entry);
        return entry;
    }
    return Instance()->_DelayCallBack(delay, std::move(callBack), loop, ignorePause, std::move(dependence));
}

// The type of the third argument picks the overload: 3u is a loop count and true means ignore
// pauses, while a plain 3 is ambiguous and does not compile.
DelayManager::Entry DelayManager::DelayCallBack(float delay, std::function<void()> callBack, bool ignorePause,
                                                Dependence dependence) {
    return DelayCallBack(delay, std::move(callBack), 1u, ignorePause, std::move(dependence));
}

DelayManager::Entry DelayManager::DelayCallBack(float delay, std::function<void()> callBack,
                                                unsigned int loop, Dependence dependence) {
    return DelayCallBack(delay, std::move(callBack), loop, false, std::move(dependence));
}

DelayManager::Entry DelayManager::DelayCallBack(float delay, std::function<void()> callBack,
                                                Dependence dependence) {
    return DelayCallBack(delay, std::move(callBack), 1u, false, std::move(dependence));
}

DelayManager::Entry DelayManager::_DelayCallBack(float delay, std::function<void()> callBack,
                                                 unsigned int loop, bool ignorePause, Dependence dependence) {
    Entry entry;
    // A reused entry is an object that was in use before, so all its fields are set again below,
    // pause and timer included.
    for (const Entry& candidate : runList) {
        if (!candidate->isRun) {
            entry = candidate;
            break;
        }
    }
    if (!entry) {
        entry = std::make_shared<DelayFun>();
        runList.push_back(entry);
    }
    // Without a dependence of its own, the call is tied to the manager.
    if (dependence.empty()) dependence.push_back(engine::Ref<engine::Object>(this));
    entry->delay = delay;
    entry->callBack = std::move(callBack);
    entry->dependence = std::move(dependence);
    entry->loop = loop;
    entry->ignorePause = ignorePause;
    entry->isPause = false;
    entry->timer = 0.0f;
    entry->isRun = true;
    return entry;
}

// An entry from the inbox takes the first idle slot, or goes at the end.
void DelayManager::Place(Entry entry) {
    if (entry->dependence.empty()) entry->dependence.push_back(engine::Ref<engine::Object>(this));
    for (Entry& slot : runList) {
        if (!slot->isRun) {
            // The object itself goes into the slot instead of its fields being copied, because the
            // thread that scheduled it already holds this entry as its handle.
            slot = std::move(entry);
            return;
        }
    }
    runList.push_back(std::move(entry));
}

void DelayManager::TakeInbox() {
    std::vector<Entry> arrived;
    {
        // The lock is held just for the swap, so scheduling threads do not wait while the entries
        // are placed.
        std::lock_guard<std::mutex> guard(s_inboxLock);
        arrived.swap(s_inbox);
    }
    for (Entry& entry : arrived)
        Place(std::move(entry));
}

void DelayManager::Update() {
    TakeInbox();
    const float dt = engine::Time::deltaTime();
    // Callbacks may schedule more calls and so grow runList, which would invalidate iterators;
    // hence the index and the entry's own shared copy. An entry added at the end meanwhile is
    // stepped in this same frame.
    for (std::size_t i = 0; i < runList.size(); ++i) {
        Entry entry = runList[i];
        entry->Run(dt);
    }
}

// Sets the flag on the entries in runList at this moment; one scheduled later starts unpaused.
// Entries with ignorePause carry the flag too, but Run disregards it.
void DelayManager::PasueAll() {
    for (const Entry& entry : Instance()->runList)
        entry->isPause = true;
}

void DelayManager::UnPasueAll() {
    for (const Entry& entry : Instance()->runList)
        entry->isPause = false;
}

void DelayManager::StopAll() {
    for (const Entry& entry : Instance()->runList)
        entry->Clear();
}

void DelayManager::DontDestroy() {
    engine::GameObject::DontDestroyOnLoad(Instance()->gameObject());
}

void DelayManager::DestroySelf() {
    engine::GameObject::Destroy(Instance()->gameObject());
}
