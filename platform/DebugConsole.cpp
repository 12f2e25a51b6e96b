/*
 * Shows registered properties and actions in a window and lets them be read, changed and run by
 * name. Register() stores the options, and Open() builds one row per property and one button per
 * action, provided the console is enabled. Clicks and edits go back through Set() and Run(), which
 * then call Refresh() to copy current values into the rows. Set(), Get() and Run() work from the
 * options, so they do not need the window to be open.
 */
#include "platform/DebugConsole.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace platform {

namespace {

// A Bool row has only toggleLabel and the other kinds only field; Refresh() writes to whichever is
// there.
struct Row {
    std::string name;
    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Text> toggleLabel;
};

struct State {
    bool enabled = false;
    bool registered = false;
    DebugConsole::Options options;
    engine::Ref<engine::GameObject> root;
    std::vector<Row> rows;
};

State& S() {
    static State s;
    return s;
}

// With duplicate names the first one wins. The pointer leads into the stored options, so it must
// not be kept past a Register() or Reset().
const DebugConsole::Property* FindProperty(const std::string& name) {
    for (const auto& p : S().options.properties)
        if (p.name == name) return &p;
    return nullptr;
}

void SetLabel(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (auto* t = engine::TemplateLibrary::Find<engine::Text>(root, path)) t->SetText(text);
}

engine::GameObject* Build() {
    engine::TemplateLibrary::Install();
    engine::GameObject* root = engine::Templates::Instantiate(DebugConsole::kTemplate);
    if (root == nullptr) {
        engine::Log::Error("Debug console: no template \"" + std::string(DebugConsole::kTemplate) + "\"");
        return nullptr;
    }
    engine::GameObject::DontDestroyOnLoad(root);
    State& s = S();
    SetLabel(root, "Panel/Title", s.options.title);
    if (auto* close = engine::TemplateLibrary::Find<engine::Button>(root, "Panel/Close"))
        close->onClick.Add(root, [] { DebugConsole::Close(); });
    engine::Transform* properties = root->transform()->Find("Panel/Properties");
    engine::Transform* actions = root->transform()->Find("Panel/Actions");
    s.rows.clear();
    for (const DebugConsole::Property& p : s.options.properties) {
        engine::GameObject* row = engine::Templates::Instantiate(DebugConsole::kPropertyTemplate, properties);
        // A row that cannot be made is left out of the window, but its property still answers to
        // Set() and Get().
        if (row == nullptr) continue;
        row->SetName(p.name);
        SetLabel(row, "Name", p.name);
        Row r{p.name, {}, {}};
        // The handlers below keep a copy of the name and look the property up when they run, as a
        // reference into the options would dangle once these are replaced.
        const std::string name = p.name;
        engine::Transform* value = row->transform()->Find("Value");
        engine::Transform* toggle = row->transform()->Find("Toggle");
        if (p.kind == DebugConsole::Kind::Bool) {
            // The row template carries both editors, and the one this kind does not use is hidden.
            if (value) value->gameObject()->SetActive(false);
            if (auto* b = engine::TemplateLibrary::Find<engine::Button>(row, "Toggle"))
                b->onClick.Add(row, [name] {
                    // Anything other than "true" counts as off, so an unreadable property is sent
                    // "true".
                    DebugConsole::Set(name, DebugConsole::Get(name) == "true" ? "false" : "true");
                });
            r.toggleLabel =
                engine::Ref<engine::Text>(engine::TemplateLibrary::Find<engine::Text>(row, "Toggle/Label"));
        } else {
            if (toggle) toggle->gameObject()->SetActive(false);
            if (auto* field = engine::TemplateLibrary::Find<engine::InputField>(row, "Value")) {
                field->onEndEdit.Add(row, [name](std::string text) {
                    // Set() refreshes by itself once a setter has run; this covers a property
                    // without a setter, so the field goes back to the current value.
                    if (!DebugConsole::Set(name, text)) DebugConsole::Refresh();
                });
                r.field = engine::Ref<engine::InputField>(field);
            }
        }
        s.rows.push_back(std::move(r));
    }
    for (const DebugConsole::Action& a : s.options.actions) {
        engine::GameObject* button = engine::Templates::Instantiate(DebugConsole::kActionTemplate, actions);
        if (button == nullptr) continue;
        button->SetName(a.name);
        SetLabel(button, "Label", a.name);
        const std::string name = a.name;
        if (auto* b = button->GetComponent<engine::Button>())
            b->onClick.Add(button, [name] { DebugConsole::Run(name); });
    }
    return root;
}

}  // namespace

void DebugConsole::Enable(bool on) {
    S().enabled = on;
    if (!on) Close();
}

bool DebugConsole::Enabled() {
    return S().enabled;
}

void DebugConsole::Register(Options options) {
    State& s = S();
    // Read before Close(), which makes IsOpen() false. An open window is rebuilt because its rows
    // and buttons belong to the old options.
    const bool wasOpen = IsOpen();
    Close();
    s.options = std::move(options);
    s.registered = true;
    if (wasOpen) Open();
}

// Null until the first Register(). The pointer leads to the shared state, so its content changes
// with the next registration.
const DebugConsole::Options* DebugConsole::Registered() {
    return S().registered ? &S().options : nullptr;
}

void DebugConsole::Open() {
    State& s = S();
    if (!s.enabled || !s.registered || IsOpen()) return;
    s.root = engine::Ref<engine::GameObject>(Build());
    // Build() leaves the editors without values; this fills them.
    Refresh();
}

// Also fine to call when nothing is open. Dropping the reference makes IsOpen() false at once, so
// Register() can reopen straight after.
void DebugConsole::Close() {
    State& s = S();
    if (engine::GameObject* root = s.root.get()) engine::GameObject::Destroy(root);
    s.root.reset();
    s.rows.clear();
}

void DebugConsole::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

bool DebugConsole::IsOpen() {
    return S().root.get() != nullptr;
}

engine::GameObject* DebugConsole::Root() {
    return S().root.get();
}

bool DebugConsole::Set(const std::string& property, const std::string& value) {
    const Property* p = FindProperty(property);
    if (p == nullptr || !p->set) return false;
    const bool ok = p->set(value);
    // Runs after a refusal too, so the rows show what the property really holds, including others
    // the setter may have changed.
    Refresh();
    return ok;
}

// An unknown property and one without a getter both give an empty string.
std::string DebugConsole::Get(const std::string& property) {
    const Property* p = FindProperty(property);
    return p != nullptr && p->get ? p->get() : std::string();
}

// True means that an action of this name was found, even if it has nothing to run. Only the first
// match runs.
bool DebugConsole::Run(const std::string& action) {
    for (const Action& a : S().options.actions) {
        if (a.name != action) continue;
        engine::Log::Info("Debug action " + action);
        if (a.run) a.run();
        Refresh();
        return true;
    }
    return false;
}

// Closing clears the rows, so this does nothing while the window is closed.
void DebugConsole::Refresh() {
    for (const Row& r : S().rows) {
        const std::string value = Get(r.name);
        if (engine::InputField* field = r.field.get()) field->SetText(value);
        if (engine::Text* label = r.toggleLabel.get()) label->SetText(value == "true" ? "On" : "Off");
    }
}

void DebugConsole::Step() {
    // Checked before the key, so a disabled console cannot be opened from the keyboard.
    if (!S().enabled) return;
    if (engine::Input::GetKeyDown(kToggleKey)) Toggle();
}

void DebugConsole::Reset() {
    // Clears the enabled flag and the options as well, so both Enable() and Register() are needed
    // before it opens again.
    S() = State{};
}

std::string DebugConsole::Format(Kind kind, double value) {
    switch (kind) {
        case Kind::Bool:
            return value != 0.0 ? "true" : "false";
        case Kind::Int:
            // Cuts the fraction off toward zero: 2.9 gives "2" and -2.9 gives "-2".
            return std::to_string(static_cast<long long>(value));
        case Kind::Float: {
            char buffer[32];
            // %g keeps six significant digits, so 1234567 becomes "1.23457e+06" and reading the
            // text back can give a slightly different number.
            std::snprintf(buffer, sizeof buffer, "%g", value);
            return buffer;
        }
    }
    return {};
}

// Writes to value only on success, so the caller's number survives refused text. Spaces at both
// ends are dropped, but tabs are not.
bool DebugConsole::Parse(Kind kind, const std::string& text, double& value) {
    std::string t = text;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    if (kind == Kind::Bool) {
        // The words are case-sensitive: "True" is refused.
        if (t == "true" || t == "1" || t == "on")
            value = 1.0;
        else if (t == "false" || t == "0" || t == "off")
            value = 0.0;
        else
            return false;
        return true;
    }
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (kind == Kind::Int) {
        long long v = 0;
        auto [end, ec] = std::from_chars(first, last, v);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "12abc" and "2.5". Numbers too large for the type come back as an error.
        if (ec != std::errc() || end != last || t.empty()) return false;
        value = static_cast<double>(v);
        return true;
    }
    double v = 0.0;
    auto [end, ec] = std::from_chars(first, last, v);
    // from_chars also accepts "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || end != last || t.empty() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace platform
