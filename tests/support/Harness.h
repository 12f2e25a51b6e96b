#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

namespace engine::test {

struct HarnessOptions {
    double fixedStep = 1.0 / 64.0;
    std::uint32_t seed = 12345;
    // The fake wall clock starts here and only moves when a test moves it.
    DateTime now = DateTime(2024, 6, 3, 12, 0, 0);
    // Texts are looked up in this language, whatever the machine's locale.
    std::string language = "English";
};

// Fixture for every headless test: a fresh engine with a fixed step, seeded random, a fixed clock,
// a temporary persistent folder (Paths point there), a captured log (console off; printed when the
// test fails), English texts, and every StaticReset run before and after.
//
//   class TimerTest : public engine::test::EngineTest {
//     protected:
//       TimerTest() : EngineTest({.fixedStep = 0.25}) {}
//   };
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() = default;
    explicit EngineTest(HarnessOptions options) : _options(options) {}
    ~EngineTest() override;

    void SetUp() override;
    void TearDown() override;

    // One frame, n frames, or frames until `seconds` of unscaled time have passed.
    static void Step();
    static void StepFrames(int frames);
    static void Advance(double seconds);
    static void SetFixedStep(double seconds);

    LogCapture& log() { return *_log; }
    const std::string& dataDir() const { return _dataDir; }
    // A path inside the temporary persistent folder.
    std::string DataFile(const std::string& name) const;
    const HarnessOptions& options() const { return _options; }

  private:
    HarnessOptions _options;
    std::unique_ptr<LogCapture> _log;
    std::string _dataDir;
    bool _torn = false;
};

}  // namespace engine::test
