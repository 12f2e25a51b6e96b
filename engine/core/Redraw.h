#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// Counts changes to anything that may show on screen: transforms, active and enabled flags, the
// look of renderers and graphics, cameras, the window. The render step draws and presents only
// when the count moved since the frame it last drew, so a still screen costs almost nothing.
// A change that does not show costs one extra frame; a change left uncounted would leave a stale
// picture, so when in doubt, count it.
class Redraw {
  public:
    static void Request() { ++s_version; }
    static std::uint64_t version() { return s_version; }

    // Sets a drawn value and counts it when its bytes differ (so -0 after 0 counts: harmless).
    // True when it changed.
    template <class T>
    static bool Set(T& field, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "compares plain values");
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
        field = value;
        Request();
        return true;
    }

  private:
    static inline std::uint64_t s_version = 1;
};

// A public field that drawing reads and callers assign directly: a new value counts as a change,
// as the setters' do, so no one has to look for it later.
template <class T>
class Drawn {
  public:
    Drawn() = default;
    Drawn(const T& value) : _value(value) {}  // NOLINT: reads as the plain field it stands for
    Drawn(const Drawn&) = default;
    Drawn& operator=(const T& value) {
        Redraw::Set(_value, value);
        return *this;
    }
    Drawn& operator=(const Drawn& other) { return *this = other._value; }
    operator T() const { return _value; }  // NOLINT: as above
    const T& get() const { return _value; }

  private:
    T _value{};
};

}  // namespace engine
