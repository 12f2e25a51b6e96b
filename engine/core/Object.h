#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

using InstanceId = std::uint64_t;

// Base of every scene thing. Ids count up from 1 and are never reused, so a stale id can always
// be told apart from a live object. The alive registry is safe to query from any thread.
class Object {
  public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return _id; }
    virtual const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    // Registered and not yet destroyed (an object whose Destroy is pending is still alive).
    static bool IsAlive(InstanceId id);
    // The live object with that id, or null.
    static Object* FindAlive(InstanceId id);
    static std::size_t AliveCount();

  private:
    friend class World;
    // Leaves the alive registry ahead of the memory being freed, so Refs turn false at once.
    void Unregister();

    InstanceId _id;
    std::string _name;
};

}  // namespace engine
