/*
 * Keeps one list of text lines stamped with the frame number, so that tests can compare the order
 * of hooks and coroutine steps as plain strings. Recorder writes to it from its lifecycle hooks,
 * other components call Note themselves, and CoreTest empties it before each test. CoreTest also
 * sets the 0.25 s step.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace coretest {

// Lines of "<frame>:<who>.<hook>", shared by the recording components of a test.
inline std::vector<std::string>& Trace() {
    // A static local of an inline function is one object across the whole program, so files
    // including this header share the list.
    static std::vector<std::string> t;
    return t;
}

inline void Note(const std::string& who, const std::string& what) {
    Trace().push_back(std::to_string(engine::Time::frameCount()) + ":" + who + "." + what);
}

// Records every lifecycle hook it receives.
class Recorder : public engine::Component {
  public:
    explicit Recorder(std::string tag = {}) : _tag(std::move(tag)) {}
    std::string tag() const { return _tag.empty() ? name() : _tag; }

  protected:
    void Awake() override { Note(tag(), "Awake"); }
    void OnEnable() override { Note(tag(), "OnEnable"); }
    void Start() override { Note(tag(), "Start"); }
    void Update() override {
        if (recordUpdates) Note(tag(), "Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note(tag(), "LateUpdate");
    }
    void OnDisable() override { Note(tag(), "OnDisable"); }
    void OnDestroy() override { Note(tag(), "OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(tag(), p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(tag(), f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note(tag(), "Quit"); }

  public:
    // Off by default, since the two update hooks would otherwise add lines in every frame.
    bool recordUpdates = false;

  private:
    std::string _tag;
};

}  // namespace coretest

#include "tests/support/Harness.h"

namespace coretest {

class CoreTest : public engine::test::EngineTest {
  protected:
    CoreTest() : EngineTest({.fixedStep = 0.25}) {}
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
    }
};

}  // namespace coretest
