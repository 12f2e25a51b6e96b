/*
 * Checks that a LogCapture records what goes through Log while the capture object exists, keeping
 * order, level and exact bytes. Captures may overlap, each with its own list of lines, and lines
 * written from several threads at once must all arrive.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/util/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, CaptureRecordsLevelsAndTextsUnchanged) {
    LogCapture log;
    Log::Info("Failed to load AssetBundle!");
    Log::Warning("braces {} and {0} stay as written");
    Log::Error("\xe5\xb3\xb6 \xc3\xa9t\xc3\xa9");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "Failed to load AssetBundle!");
    EXPECT_EQ(lines[1].text, "braces {} and {0} stay as written");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "\xe5\xb3\xb6 \xc3\xa9t\xc3\xa9");
    EXPECT_TRUE(log.Contains("AssetBundle"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "braces"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "braces"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // CountOf counts lines, not occurrences: the first two texts hold several letters a each, yet
    // the result is 2.
    EXPECT_EQ(log.CountOf("a"), 2u);
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, CaptureOnlySeesLinesWhileAlive) {
    Log::Info("before");
    auto outer = std::make_unique<LogCapture>();
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Log::Info("outer only");
    // The outer capture holds "both" and "outer only", so a nested capture does not take lines
    // away from it.
    EXPECT_EQ(outer->Lines().size(), 2u);
    EXPECT_FALSE(outer->Contains("before"));
    outer.reset();
    Log::Info("after");  // no capture left to record into
}

TEST(LogTest, LinesFromManyThreadsAreAllRecorded) {
    LogCapture log;
    // The console switch is separate from capturing: the lines below are still recorded while it
    // is off. It is static state, so it is turned back on for later tests.
    Log::SetConsoleEnabled(false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i)
                Log::Warning("thread " + std::to_string(t));
        });
    }
    for (auto& th : threads)
        th.join();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1000u);
    EXPECT_EQ(log.CountOf("thread 3"), 250u);
}

}  // namespace
