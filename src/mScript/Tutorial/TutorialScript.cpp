/*
 * Turns a named JSON file into a TutorialData. Load checks the name, reads and parses the file and
 * passes the document to Parse, which builds the states in order. For each step, the kind string
 * selects a factory from one of two tables, and the new object then reads its own fields from the
 * same JSON object. Faults inside Parse travel as exceptions to a single catch, so the caller's
 * data is replaced only after the whole script has been accepted.
 */
#include "mScript/Tutorial/TutorialScript.h"

#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/Tutorial/Actions/AddItemAction.h"
#include "mScript/Tutorial/Actions/AddTutorialItemAction.h"
#include "mScript/Tutorial/Actions/HideTextAction.h"
#include "mScript/Tutorial/Actions/Level1HideTextAction.h"
#include "mScript/Tutorial/Actions/SendEventAction.h"
#include "mScript/Tutorial/Actions/ShootingCardCardAni.h"
#include "mScript/Tutorial/Actions/ShowGivePropsPanelAction.h"
#include "mScript/Tutorial/Actions/ShowScreenButtonAction.h"
#include "mScript/Tutorial/Actions/ShowSkipAction.h"
#include "mScript/Tutorial/Actions/ShowTextAction.h"
#include "mScript/Tutorial/Actions/ShowWildCard.h"
#include "mScript/Tutorial/Actions/ToggleCardCardArrows.h"
#include "mScript/Tutorial/Actions/ToggleCardCardClick.h"
#include "mScript/Tutorial/Actions/ToggleCardCaseCanUseAction.h"
#include "mScript/Tutorial/Actions/ToggleCardCaseHighlightAction.h"
#include "mScript/Tutorial/Actions/ToggleCardHight.h"
#include "mScript/Tutorial/Actions/ToggleCardHintAction.h"
#include "mScript/Tutorial/Actions/ToggleComboBarHighlightAction.h"
#include "mScript/Tutorial/Actions/ToggleDarkMaskedAction.h"
#include "mScript/Tutorial/Actions/ToggleDelayWinAction.h"
#include "mScript/Tutorial/Actions/ToggleFlipCardAction.h"
#include "mScript/Tutorial/Actions/ToggleFlipWhenUserHasOption.h"
#include "mScript/Tutorial/Actions/ToggleFreeUndoAction.h"
#include "mScript/Tutorial/Actions/ToggleHandCardHight.h"
#include "mScript/Tutorial/Actions/ToggleItemHighlightAction.h"
#include "mScript/Tutorial/Actions/ToggleMoneyItem.h"
#include "mScript/Tutorial/Actions/ToggleTextArrows.h"
#include "mScript/Tutorial/Actions/ToggleTimerAction.h"
#include "mScript/Tutorial/Actions/ToggleTopRight.h"
#include "mScript/Tutorial/Actions/ToggleTotemdHighlightAction.h"
#include "mScript/Tutorial/Actions/ToggleUserControlAction.h"
#include "mScript/Tutorial/Actions/ToggleWildCardHighlightAction.h"
#include "mScript/Tutorial/Transitions/CardCaseClicked.h"
#include "mScript/Tutorial/Transitions/GivePropsPanelClick.h"
#include "mScript/Tutorial/Transitions/HighlightZoomingFinish.h"
#include "mScript/Tutorial/Transitions/ScreenClicked.h"
#include "mScript/Tutorial/Transitions/TotemCompleteOne.h"
#include "mScript/Tutorial/Transitions/TutorialItemClick.h"
#include "mScript/Tutorial/Transitions/WaitCertainCardInPool.h"
#include "mScript/Tutorial/Transitions/WaitFlipCardTransition.h"
#include "mScript/Tutorial/Transitions/WaitTransition.h"
#include "mScript/Tutorial/Transitions/WildCardClicked.h"
#include "mScript/Tutorial/TutorialFields.h"

namespace {

using ActionFactory = std::function<std::shared_ptr<TutorialAction>()>;
using TransitionFactory = std::function<std::shared_ptr<TutorialTransition>()>;

// The closed set of kinds a script may name.
const std::map<std::string, ActionFactory>& Actions() {
    // Built once, on the first call, and shared by later lookups. The entries are factories rather
    // than objects, so two steps of the same kind get separate instances and share no fields. A
    // new action class must be added here before a script can name it.
    static const std::map<std::string, ActionFactory> kinds = {
        {"ShowTextAction", [] { return std::make_shared<ShowTextAction>(); }},
        {"HideTextAction", [] { return std::make_shared<HideTextAction>(); }},
        {"Level1HideTextAction", [] { return std::make_shared<Level1HideTextAction>(); }},
        {"ToggleCardHintAction", [] { return std::make_shared<ToggleCardHintAction>(); }},
        {"ToggleFlipCardAction", [] { return std::make_shared<ToggleFlipCardAction>(); }},
        {"ToggleUserControlAction", [] { return std::make_shared<ToggleUserControlAction>(); }},
        {"ToggleItemHighlightAction", [] { return std::make_shared<ToggleItemHighlightAction>(); }},
        {"ToggleTimerAction", [] { return std::make_shared<ToggleTimerAction>(); }},
        {"AddTutorialItemAction", [] { return std::make_shared<AddTutorialItemAction>(); }},
        {"AddItemAction", [] { return std::make_shared<AddItemAction>(); }},
        {"ToggleWildCardHighlightAction", [] { return std::make_shared<ToggleWildCardHighlightAction>(); }},
        {"ShowWildCard", [] { return std::make_shared<ShowWildCard>(); }},
        {"ToggleMoneyItem", [] { return std::make_shared<ToggleMoneyItem>(); }},
        {"ToggleFlipWhenUserHasOption", [] { return std::make_shared<ToggleFlipWhenUserHasOption>(); }},
        {"ToggleCardCaseHighlightAction", [] { return std::make_shared<ToggleCardCaseHighlightAction>(); }},
        {"ToggleCardCaseCanUseAction", [] { return std::make_shared<ToggleCardCaseCanUseAction>(); }},
        {"ShowScreenButtonAction", [] { return std::make_shared<ShowScreenButtonAction>(); }},
        {"ShowGivePropsPanelAction", [] { return std::make_shared<ShowGivePropsPanelAction>(); }},
        {"ToggleFreeUndoAction", [] { return std::make_shared<ToggleFreeUndoAction>(); }},
        {"ToggleDelayWinAction", [] { return std::make_shared<ToggleDelayWinAction>(); }},
        {"ToggleComboBarHighlightAction", [] { return std::make_shared<ToggleComboBarHighlightAction>(); }},
        {"ToggleTotemdHighlightAction", [] { return std::make_shared<ToggleTotemdHighlightAction>(); }},
        {"ToggleDarkMaskedAction", [] { return std::make_shared<ToggleDarkMaskedAction>(); }},
        {"ToggleCardHight", [] { return std::make_shared<ToggleCardHight>(); }},
        {"ToggleCardCardClick", [] { return std::make_shared<ToggleCardCardClick>(); }},
        {"ToggleTextArrows", [] { return std::make_shared<ToggleTextArrows>(); }},
        {"SendEventAction", [] { return std::make_shared<SendEventAction>(); }},
        {"ToggleHandCardHight", [] { return std::make_shared<ToggleHandCardHight>(); }},
        {"ToggleCardCardArrows", [] { return std::make_shared<ToggleCardCardArrows>(); }},
        {"ShowSkipAction", [] { return std::make_shared<ShowSkipAction>(); }},
        {"ToggleTopRight", [] { return std::make_shared<ToggleTopRight>(); }},
        {"ShootingCardCardAni", [] { return std::make_shared<ShootingCardCardAni>(); }},
    };
    return kinds;
}

// The transition counterpart of Actions(). The tables are separate, so an action kind listed among
// a state's transitions is refused as unknown.
const std::map<std::string, TransitionFactory>& Transitions() {
    // Creation through make_shared matters: transitions that call weak_from_this need a shared
    // owner, or their listeners would never reach them.
    static const std::map<std::string, TransitionFactory> kinds = {
        {"WaitTransition", [] { return std::make_shared<WaitTransition>(); }},
        {"WaitCertainCardInPool", [] { return std::make_shared<WaitCertainCardInPool>(); }},
        {"WaitFlipCardTransition", [] { return std::make_shared<WaitFlipCardTransition>(); }},
        {"TutorialItemClick", [] { return std::make_shared<TutorialItemClick>(); }},
        {"WildCardClicked", [] { return std::make_shared<WildCardClicked>(); }},
        {"HighlightZoomingFinish", [] { return std::make_shared<HighlightZoomingFinish>(); }},
        {"CardCaseClicked", [] { return std::make_shared<CardCaseClicked>(); }},
        {"ScreenClicked", [] { return std::make_shared<ScreenClicked>(); }},
        {"GivePropsPanelClick", [] { return std::make_shared<GivePropsPanelClick>(); }},
        {"TotemCompleteOne", [] { return std::make_shared<TotemCompleteOne>(); }},
    };
    return kinds;
}

// Extracts the key for the factory tables. Both checks throw, so a malformed step refuses the
// script instead of being skipped.
std::string KindOf(const nlohmann::json& e) {
    if (!e.is_object()) throw std::runtime_error("a step is not an object");
    auto it = e.find("kind");
    if (it == e.end() || !it->is_string()) throw std::runtime_error("a step has no kind");
    return it->get<std::string>();
}

}  // namespace

namespace TutorialScript {

// Looks only at the table and creates no action.
bool IsKnownAction(const std::string& kind) {
    return Actions().count(kind) != 0;
}

bool IsKnownTransition(const std::string& kind) {
    return Transitions().count(kind) != 0;
}

bool IsSafeName(const std::string& name) {
    // The length limit is inclusive: 64 characters pass, 65 do not.
    if (name.empty() || name.size() > 64) return false;
    // The unsigned type is needed because isalnum is undefined for negative char values. Dots and
    // slashes are refused, so "Level1Tutorial" passes while "../x" fails at its first character
    // and cannot lead out of the folder.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Returns true with `out` replaced, or false with `out` unchanged and the reason in `error` if one
// was given. On success `error` is not written.
bool Parse(const nlohmann::json& doc, TutorialData& out, std::string* error) {
    try {
        if (!doc.is_object()) throw std::runtime_error("the script is not an object");
        // Everything is built in this local first; an exception halfway through discards it
        // together with the steps made so far.
        TutorialData data;
        // The name is not read from the document, so the caller's value is carried over before
        // `out` is overwritten below.
        data.name = out.name;
        TutorialFields::Get(doc, "ShowWild", data.ShowWild);
        TutorialFields::Get(doc, "ShowLightning", data.ShowLightning);
        TutorialFields::Get(doc, "ShowTopRightItem", data.ShowTopRightItem);
        TutorialFields::Get(doc, "ShowUndoButton", data.ShowUndoButton);
        auto states = doc.find("TutorialStates");
        // At least one state is required, though a state itself may have no actions.
        if (states == doc.end() || !states->is_array() || states->empty())
            throw std::runtime_error("the script has no states");
        for (const auto& s : *states) {
            if (!s.is_object()) throw std::runtime_error("a state is not an object");
            auto state = std::make_shared<TutorialState>();
            TutorialFields::Get(s, "AndOrOr", state->AndOrOr);
            // A missing or null list means the state has no actions.
            if (auto a = s.find("TutorialActions"); a != s.end() && !a->is_null()) {
                // get_ref throws if the value is not an array, which refuses the script like other
                // faults.
                for (const auto& e : a->get_ref<const nlohmann::json::array_t&>()) {
                    const std::string kind = KindOf(e);
                    auto it = Actions().find(kind);
                    if (it == Actions().end()) throw std::runtime_error("unknown action kind " + kind);
                    auto action = it->second();
                    // The whole step object is passed, so its fields sit beside "kind" rather than
                    // in a nested object.
                    action->Read(e);
                    // Steps are appended in document order, so the order in the script is the
                    // order in the state.
                    state->TutorialActions.push_back(std::move(action));
                }
            }
            if (auto t = s.find("TutorialTransitions"); t != s.end() && !t->is_null()) {
                // Set before the loop so that an empty list counts as well: "TutorialTransitions":
                // [] gives true with no entries, while a missing or null one leaves it false and
                // the state final.
                state->hasTransitions = true;
                for (const auto& e : t->get_ref<const nlohmann::json::array_t&>()) {
                    const std::string kind = KindOf(e);
                    auto it = Transitions().find(kind);
                    if (it == Transitions().end())
                        throw std::runtime_error("unknown transition kind " + kind);
                    auto transition = it->second();
                    transition->Read(e);
                    state->TutorialTransitions.push_back(std::move(transition));
                }
            }
            data.TutorialStates.push_back(std::move(state));
        }
        // The only write to `out`, placed after the last step that can refuse the script.
        out = std::move(data);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Each failing stage leaves its reason in `why` and falls through to the one warning at the end;
// only a successful Parse returns early.
bool Load(const std::string& name, TutorialData& out) {
    std::string why;
    // Must come before the path is built, because the name becomes part of it.
    if (!IsSafeName(name)) {
        why = "not a script name";
    } else {
        // For "Level1Tutorial" this gives tutorials/Level1Tutorial.json under the assets folder;
        // the extension is added here, so names come without it.
        const std::string path = engine::Files::Combine(
            engine::Files::Combine(engine::Paths::assetsPath(), "tutorials"), name + ".json");
        std::string text;
        nlohmann::json doc;
        if (!engine::Files::ReadAllText(path, text)) {
            why = "missing";
        } else if (!engine::Json::TryParse(text, doc, &why)) {
            // why says where it does not parse
        } else if (Parse(doc, out, &why)) {
            return true;
        }
    }
    // Reached only on failure. The caller gets false and has to manage without a script.
    engine::Log::Warning("Tutorial script " + name + " not used: " + why);
    return false;
}

}  // namespace TutorialScript
