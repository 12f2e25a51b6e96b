/*
 * Gives each task kind the text name by which templates refer to it, so a new kind needs an entry
 * here before a template can use it.
 */
#include "Task/DailyTaskEventType.h"

#include "engine/template/TemplateFields.h"

using K = DailyTaskEventType;
// Templates hold the text and saves hold the number, so neither may change for an existing kind.
VI_TEMPLATE_ENUM(DailyTaskEventType, {"ClearCard", K::ClearCard}, {"PlayGame", K::PlayGame},
                 {"WinCoin", K::WinCoin}, {"ClearSpecificNumber", K::ClearSpecificNumber},
                 {"ClearSpecificSuit", K::ClearSpecificSuit},
                 {"PlayGameInCurrentIsland", K::PlayGameInCurrentIsland},
                 {"WinGameInCurrentIsland", K::WinGameInCurrentIsland}, {"CollectStar", K::CollectStar},
                 {"UseWild", K::UseWild}, {"UseLightning", K::UseLightning}, {"UseSunning", K::UseSunning},
                 {"CompleteInTimes", K::CompleteInTimes}, {"ReachLevel", K::ReachLevel},
                 {"CompleteCombos", K::CompleteCombos}, {"TotalStars", K::TotalStars},
                 {"ThreeStars", K::ThreeStars});
