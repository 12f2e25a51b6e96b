#include "UpdateChecker/UpdateChecker.h"

#include "engine/core/StaticReset.h"

namespace {

struct State {
    std::string language;
    bool initialised = false;
    bool rewardDefault = false;
};

State& Values() {
    static State s;
    return s;
}

engine::StaticReset::Registrar s_reset{[] { UpdateChecker::ResetStatics(); }};

}  // namespace

void UpdateChecker::SetLanguage(const std::string& language) {
    Values().language = language;
}

void UpdateChecker::Init(bool debug) {
    (void)debug;
    Values().initialised = true;
}

void UpdateChecker::SetUpdateRewardDefault(bool value) {
    Values().rewardDefault = value;
}

const std::string& UpdateChecker::Language() {
    return Values().language;
}

bool UpdateChecker::Initialised() {
    return Values().initialised;
}

bool UpdateChecker::UpdateRewardDefault() {
    return Values().rewardDefault;
}

void UpdateChecker::ResetStatics() {
    Values() = State{};
}
