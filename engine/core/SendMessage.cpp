/*
 * Collects string messages under a mutex and hands them out on the game loop. Send only appends to
 * the inbox, while Deliver swaps the inbox out, finds each target by name and calls its receivers
 * with the lock released. Receivers are stored by method name, and each one answers whether the
 * component was of its type. The first Send or Add also hooks Deliver into the input phase as an
 * engine module.
 */
#include "engine/core/SendMessage.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct Message {
    std::string object;
    std::string method;
    std::string argument;
};

struct State {
    std::mutex lock;
    std::vector<Message> inbox;
    // Receivers live for the whole run: classes register them once.
    std::map<std::string, std::vector<std::function<bool(Component&, const std::string&)>>, std::less<>>
        receivers;
};

State& S() {
    // Never destroyed: a native thread may still send while statics are torn down.
    static State* s = new State();
    return *s;
}

void AttachToEngine() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Early in the input step, so a message is seen by the same frame's updates.
        Engine::RegisterModule(
            "messages",
            [] {
                Engine::AddPhaseHandler(
                    FramePhase::Input, [] { Messages::Deliver(); }, -50);
            },
            [] {
                // Only the inbox is dropped. The receivers must stay, because classes register
                // them once and would not do so again.
                std::lock_guard g(S().lock);
                S().inbox.clear();
            });
    });
}

const StaticReset::Registrar s_reset{[] {
    std::lock_guard g(S().lock);
    S().inbox.clear();
}};

}  // namespace

void Messages::Send(std::string objectName, std::string method, std::string argument) {
    {
        std::lock_guard g(S().lock);
        S().inbox.push_back({std::move(objectName), std::move(method), std::move(argument)});
    }
    // Called after the lock's scope has ended, so the engine's registration code never runs with
    // the inbox mutex held.
    AttachToEngine();
}

void Messages::Add(std::string method, std::function<bool(Component&, const std::string&)> receiver) {
    {
        std::lock_guard g(S().lock);
        S().receivers[std::move(method)].push_back(std::move(receiver));
    }
    AttachToEngine();
}

std::size_t Messages::Pending() {
    std::lock_guard g(S().lock);
    return S().inbox.size();
}

void Messages::Deliver() {
    std::vector<Message> arrived;
    {
        std::lock_guard g(S().lock);
        // The swap keeps the lock short. A message sent by a receiver lands in the now empty inbox
        // and waits for the next Deliver.
        arrived.swap(S().inbox);
    }
    for (const Message& m : arrived) {
        GameObject* target = GameObject::Find(m.object);
        if (target == nullptr) {
            Log::Warning("SendMessage: no object named '" + m.object + "' for " + m.method);
            continue;
        }
        // Copied so that the receivers run unlocked: the mutex is not recursive, and a receiver
        // that calls Send would otherwise block on it.
        std::vector<std::function<bool(Component&, const std::string&)>> receivers;
        {
            std::lock_guard g(S().lock);
            if (auto it = S().receivers.find(m.method); it != S().receivers.end()) receivers = it->second;
        }
        bool received = false;
        // A copy: a receiver may add or remove components.
        std::vector<Component*> components;
        for (const auto& c : target->components())
            components.push_back(c.get());
        const Ref<GameObject> alive(target);
        for (Component* c : components) {
            if (!alive) break;
            for (const auto& receive : receivers) {
                // There is no early exit, so each component of a matching type gets the message,
                // and one success is enough to avoid the warning below.
                if (receive(*c, m.argument)) received = true;
            }
        }
        if (!received) Log::Warning("SendMessage: '" + m.object + "' has no method " + m.method);
    }
}

}  // namespace engine
