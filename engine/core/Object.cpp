#include "engine/core/Object.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// Ids index a two-level table of pages, so the alive check (done for every Ref use) is two
// atomic loads with no lock. Pages are made as ids advance and kept; ids past the table fall
// back to a locked map.
constexpr std::size_t kPageBits = 14;
constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
constexpr std::size_t kPages = std::size_t{1} << 16;

using Page = std::array<std::atomic<Object*>, kPageSize>;

struct Registry {
    std::array<std::atomic<Page*>, kPages> pages{};
    std::mutex mutex;  // page creation and the overflow map
    std::unordered_map<InstanceId, Object*> overflow;
    std::atomic<std::size_t> count{0};
    std::atomic<InstanceId> nextId{1};

    ~Registry() {
        for (auto& p : pages)
            delete p.load();
    }

    std::atomic<Object*>* Slot(InstanceId id, bool create) {
        std::size_t page = static_cast<std::size_t>(id >> kPageBits);
        if (page >= kPages) return nullptr;
        Page* p = pages[page].load(std::memory_order_acquire);
        if (!p && create) {
            std::lock_guard lock(mutex);
            p = pages[page].load(std::memory_order_relaxed);
            if (!p) {
                p = new Page();
                for (auto& s : *p)
                    s.store(nullptr, std::memory_order_relaxed);
                pages[page].store(p, std::memory_order_release);
            }
        }
        return p ? &(*p)[id & (kPageSize - 1)] : nullptr;
    }

    void Set(InstanceId id, Object* obj) {
        if (auto* slot = Slot(id, obj != nullptr)) {
            slot->store(obj, std::memory_order_release);
        } else {
            std::lock_guard lock(mutex);
            if (obj) {
                overflow[id] = obj;
            } else {
                overflow.erase(id);
            }
        }
    }

    Object* Get(InstanceId id) {
        if (auto* slot = Slot(id, false)) return slot->load(std::memory_order_acquire);
        if ((id >> kPageBits) < kPages) return nullptr;
        std::lock_guard lock(mutex);
        auto it = overflow.find(id);
        return it == overflow.end() ? nullptr : it->second;
    }
};

Registry& registry() {
    static Registry* r = new Registry();  // never destroyed: objects may outlive static teardown
    return *r;
}

}  // namespace

Object::Object(std::string name) : _id(registry().nextId.fetch_add(1)), _name(std::move(name)) {
    registry().Set(_id, this);
    registry().count.fetch_add(1);
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    auto& r = registry();
    if (r.Get(_id) == this) {
        r.Set(_id, nullptr);
        r.count.fetch_sub(1);
    }
}

bool Object::IsAlive(InstanceId id) {
    return FindAlive(id) != nullptr;
}

Object* Object::FindAlive(InstanceId id) {
    return id == 0 ? nullptr : registry().Get(id);
}

std::size_t Object::AliveCount() {
    return registry().count.load();
}

}  // namespace engine
