#pragma once

#include <memory>
#include <vector>

#include "mScript/Tutorial/TutorialAction.h"
#include "mScript/Tutorial/TutorialTransition.h"

// How a state's transitions combine: any one (OR) or all together (AND).
enum class Option { OR = 0, AND = 1 };

// One state of a tutorial script: actions run on entry, transitions that leave it.
struct TutorialState {
    std::vector<std::shared_ptr<TutorialAction>> TutorialActions;
    std::vector<std::shared_ptr<TutorialTransition>> TutorialTransitions;
    // A state without a transition list is final: the tutorial rests in it. An empty list is not.
    bool hasTransitions = false;
    Option AndOrOr = Option::OR;
};
