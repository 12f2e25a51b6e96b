/*
 * Keeps the index of the last step run in PlayerPrefs and, on Awake, runs the entries above it in
 * order. A stored 1 with four entries runs 2 and 3, so new steps go at the end.
 */
#include "mScript/Version.h"

#include <climits>

#include "engine/util/Log.h"
#include "engine/util/PlayerPrefs.h"

int Version::now() {
    return engine::PlayerPrefs::GetInt("nowKey", INT_MIN);
}

void Version::SetNow(int value) {
    engine::PlayerPrefs::SetInt("nowKey", value);
    engine::PlayerPrefs::Save();
}

void Version::Awake() {
    RunMigrations();
}

void Version::RunMigrations() {
    for (int i = 0; i < static_cast<int>(versionDatas.size()); ++i) {
        if (now() >= i) continue;
        // The counter goes first, so a step that fails half-way is not run again.
        SetNow(i);
        if (versionDatas[i].HasListeners()) versionDatas[i].Invoke();
    }
}

void Version::Test1() {
    engine::Log::Info("test1");
}

void Version::Test2() {
    engine::Log::Info("test2");
}
