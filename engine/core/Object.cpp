#include "engine/core/Object.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

std::atomic<InstanceId> g_nextId{1};

struct Registry {
    std::mutex mutex;
    std::unordered_map<InstanceId, Object*> alive;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object(std::string name) : _id(g_nextId.fetch_add(1)), _name(std::move(name)) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.alive.emplace(_id, this);
}

Object::~Object() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.alive.erase(_id);
}

void Object::Unregister() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.alive.erase(_id);
}

bool Object::IsAlive(InstanceId id) {
    return FindAlive(id) != nullptr;
}

Object* Object::FindAlive(InstanceId id) {
    if (id == 0) return nullptr;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.alive.find(id);
    return it == r.alive.end() ? nullptr : it->second;
}

std::size_t Object::AliveCount() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.alive.size();
}

}  // namespace engine
