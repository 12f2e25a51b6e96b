/*
 * Feeds JSON templates to the library and checks the object trees that come out: field values,
 * references, event bindings, overrides, callback order and the errors given for bad data. A small
 * component registered through the template macros receives the values and writes its callbacks to
 * a trace that the fixture owns. Tests of a single tree wrap a root node in inline text, while
 * tests that look templates up by name first write files, pack them into a bundle and open it.
 * Build errors are collected in a caller's list, which is checked before the tree is read. The
 * trace pointer is set before a test body runs and cleared first on the way out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateFields.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Files.h"
#include "tests/support/Harness.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Points at the running test's trace and is null between tests. It is a global because the library
// creates the probes itself, so a test has no chance to hand them a list.
std::vector<std::string>* g_trace = nullptr;

// A game-side component with one field of each kind data can set.
class Probe : public Component {
  public:
    // The order of registration further down matters as well as the names: the error for "Angry"
    // is expected to list the choices as "(Calm, Busy)".
    enum class Mood { Calm, Busy };
    // A record inside a list. A key left out keeps the initialiser here, so {"weight": 5} gives an
    // empty `at` and a weight of 5.
    struct Slot {
        Ref<GameObject> at;
        int weight = 0;
    };

    // The starting values differ from those the tests write (0 against 3, 0 against 1.5, Calm
    // against Busy), so a field that was skipped would show.
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    // References are given in data as paths. Both forms a component may hold are covered, the Ref
    // wrapper here and the plain pointer below, and both are registered with f.Ref.
    Ref<Image> icon;
    Text* caption = nullptr;
    Ref<GameObject> self;
    Ref<RectTransform> top;
    // A null in the list keeps its place as an empty reference, so ["Body", "Body/Icon", null]
    // gives three entries and not two.
    std::vector<Ref<GameObject>> marks;
    // A list of fixed length. A bad element is reported by its index: [true, 3] faults at
    // flags[1].
    std::array<bool, 2> flags{};
    std::vector<Slot> slots;
    Event<> onPoke;
    // This counter, the scroll list and the Awake flag are not registered as fields. Data cannot
    // set them, so they change only when the probe's own methods run.
    int clicks = 0;
    std::vector<Vector2> scrolled;
    // Remembers the state at the moment of Awake. Looking at `icon` after the build could not tell
    // whether it was set before or after the callback.
    bool iconSetAtAwake = false;

    void Clicked() { ++clicks; }
    // Takes the argument of the scroll event, so a bound method is tested with a parameter as well
    // as without one.
    void Scrolled(Vector2 at) { scrolled.push_back(at); }

  protected:
    // Runs with the references already filled in, even those to objects further down the tree. The
    // trace entry starts with the object's name, giving for example "A.Awake".
    void Awake() override {
        iconSetAtAwake = static_cast<bool>(icon);
        if (g_trace) g_trace->push_back(name() + ".Awake");
    }
    void OnEnable() override {
        if (g_trace) g_trace->push_back(name() + ".OnEnable");
    }
};

// Gives the text that stands for each value in JSON. A value added to the enum needs a pair here
// before a template can name it.
VI_TEMPLATE_ENUM(Probe::Mood, {"Calm", Probe::Mood::Calm}, {"Busy", Probe::Mood::Busy});
// Must come before the component's registration, which uses the record as the element type of
// `slots`.
VI_TEMPLATE_RECORD(Probe::Slot, f.Field("at", &Probe::Slot::at); f.Field("weight", &Probe::Slot::weight));
// The strings are the keys templates use and need not follow the member names. Methods are listed
// too, since an event binding finds its method by this name.
VI_TEMPLATE_COMPONENT(Probe, f.Field("count", &Probe::count); f.Field("speed", &Probe::speed);
                      f.Field("label", &Probe::label); f.Field("mood", &Probe::mood);
                      f.Ref("icon", &Probe::icon); f.Ref("caption", &Probe::caption);
                      f.Ref("self", &Probe::self); f.Ref("top", &Probe::top); f.Field("marks", &Probe::marks);
                      f.Field("flags", &Probe::flags); f.Field("slots", &Probe::slots);
                      f.Field("onPoke", &Probe::onPoke); f.Method("Clicked", &Probe::Clicked);
                      f.Method("Scrolled", &Probe::Scrolled));

class TemplateLibraryTest : public test::EngineTest {
  protected:
    // The trace is connected after the base set-up and before the test body, so it starts empty
    // and catches the probes the test makes.
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &trace;
    }
    // The trace is disconnected first: objects may outlive the test body, and the vector they
    // would write to dies with the fixture. Bundles are closed next, so that no template is left
    // for the following test to find by name.
    void TearDown() override {
        g_trace = nullptr;
        AssetBundle::UnloadAllAssetBundles(false);
        EngineTest::TearDown();
    }

    // Packs the files (name -> text) with a manifest listing each .json as a template of its stem.
    std::shared_ptr<AssetBundle> Bundle(const std::string& name,
                                        const std::map<std::string, std::string>& files) {
        // The sources go in a folder of their own, because the packed file takes the plain name in
        // the same data directory.
        const std::string src = DataFile("src-" + name);
        std::string manifest = R"({"assets": [)";
        bool first = true;
        for (const auto& [file, text] : files) {
            // The template's name is the file name less its last five characters, so "Widget.json"
            // is listed as "Widget". Each key must therefore end in ".json". The map is sorted,
            // which lists the files alphabetically however the test wrote them.
            Files::WriteAllText(Files::Combine(src, file), text);
            manifest += std::string(first ? "" : ",") + R"({"name": ")" + file.substr(0, file.size() - 5) +
                        R"(", "type": "template", "file": ")" + file + R"("})";
            first = false;
        }
        // Written after the loop, when the list is complete. The name is taken, so a test must not
        // pass a file called manifest.json.
        Files::WriteAllText(Files::Combine(src, "manifest.json"), manifest + "]}");
        const std::string out = DataFile(name);
        std::string error;
        // A fatal assertion would not compile here, since it returns without a value. A failed
        // pack is recorded and the load is still tried, so a caller that uses the pointer checks
        // it.
        EXPECT_TRUE(BundlePacker::PackFolder(src, out, &error)) << error;
        return AssetBundle::LoadFromFile(out);
    }

    // Wraps a root node in a template named T with no parent. Errors carry the file name "t.json",
    // and the caller's list is added to through its address, so each build is given a fresh one.
    GameObject* Build(const std::string& root, std::vector<TemplateError>& errors) {
        return TemplateLibrary::InstantiateText(R"({"template": "T", "root": )" + root + "}", "t.json",
                                                nullptr, &errors);
    }

    std::vector<std::string> trace;
};

TEST_F(TemplateLibraryTest, EachFaultIsReportedWithFileNodeAndFieldAndTheRestIsBuilt) {
    // `node` and `field` are compared whole, `message` only as a part of the text. `node` is the
    // path from the root by name, with an unnamed instance written as <Name>, and `field` may end
    // in an index such as onClick[0].
    struct Case {
        const char* what;
        const char* root;
        const char* node;
        const char* field;
        const char* message;
    };
    // Every root also has a Text that must survive the fault.
    const Case cases[] = {
        {"unknown type",
         R"({"name": "Root", "components": [{"type": "Imag"}, {"type": "Text", "text": "kept"}]})", "Root",
         "Imag", "unknown type"},
        {"unknown field",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept", "colour": "#ffffff"}]})", "Root",
         "Text.colour", "unknown field of Text"},
        {"wrong kind",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept", "fontSize": "big"}]})", "Root",
         "Text.fontSize", "wrong kind: a whole number is needed, not a text"},
        {"wrong kind in a list", R"({"name": "Root", "components": [{"type": "Text", "text": "kept"},
             {"type": "Probe", "flags": [true, 3]}]})",
         "Root", "Probe.flags[1]", "wrong kind"},
        {"unknown enum name", R"({"name": "Root", "components": [{"type": "Text", "text": "kept"},
             {"type": "Probe", "mood": "Angry"}]})",
         "Root", "Probe.mood", "\"Angry\" is not a value of Probe::Mood (Calm, Busy)"},
        {"missing path",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"}],
             "children": [{"name": "Child", "components": [{"type": "Button", "targetGraphic": "../Nope"}]}]})",
         "Root/Child", "Button.targetGraphic", "path \"../Nope\" resolves to nothing"},
        {"path to an object without the component",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"}, {"type": "Probe", "icon": "."}]})",
         "Root", "Probe.icon", "\"Root\" has no Image"},
        {"path out of the template",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"}, {"type": "Probe", "self": ".."}]})",
         "Root", "Probe.self", "leaves the template"},
        {"missing sprite",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"}, {"type": "Image", "sprite": "NoSuchSprite"}]})",
         "Root", "Image.sprite", "no sprite \"NoSuchSprite\" is provided"},
        {"unknown method",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"},
             {"type": "Button", "onClick": {"target": ".", "method": "Clickd"}}]})",
         "Root", "Button.onClick[0]", "no registered class has a method \"Clickd\""},
        {"method on an object without it",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"},
             {"type": "Button", "onClick": {"target": ".", "method": "Clicked"}}]})",
         "Root", "Button.onClick[0]", "\"Root\" has no method \"Clicked\""},
        {"unknown node key",
         R"({"name": "Root", "components": [{"type": "Text", "text": "kept"}], "chidren": []})", "Root",
         "chidren", "unknown node key"},
        {"missing instance", R"({"name": "Root", "components": [{"type": "Text", "text": "kept"}],
             "children": [{"instance": "Nowhere"}]})",
         "Root/<Nowhere>", "", "no template \"Nowhere\""},
    };
    // A fatal failure inside the loop ends the whole test, so the cases after it do not run. The
    // trace line names the case that stopped it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TemplateError> errors;
        GameObject* root = Build(c.root, errors);
        ASSERT_NE(root, nullptr);
        // One fault must give one error, with no others following from it. The size is checked
        // before errors[0] is read, and the message guards against an empty list for the same
        // reason.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back().ToString());
        EXPECT_EQ(errors[0].file, "t.json");
        EXPECT_EQ(errors[0].node, c.node);
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_THAT(errors[0].message, HasSubstr(c.message));
        // The error goes to the log as well as to the list, in the same words.
        EXPECT_TRUE(log().Contains(LogLevel::Error, errors[0].ToString()));
        ASSERT_NE(root->GetComponent<Text>(), nullptr);
        EXPECT_EQ(root->GetComponent<Text>()->text(), "kept");
        // Emptied so that the next case cannot be satisfied by a line this one logged.
        log().Clear();
    }
}

// The text stops in the middle of the object. With no tree to point into, the error has neither
// node nor field and prints as file and message alone.
TEST_F(TemplateLibraryTest, AnUnreadableFileBuildsNothing) {
    std::vector<TemplateError> errors;
    EXPECT_EQ(TemplateLibrary::InstantiateText("{\"root\": ", "bad.json", nullptr, &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "bad.json: not readable as JSON");
}

TEST_F(TemplateLibraryTest, FieldsOfEveryKindAndReferencesAreSetBeforeAwake) {
    std::vector<TemplateError> errors;
    // Paths start at the node that holds the component, and a leading slash starts at the
    // template's root. "Body/.." goes down and back up to Root, and "Body/Caption/../.." climbs
    // two levels to the same place.
    GameObject* root = Build(R"({
        "name": "Root", "rect": {"size": [400, 300]},
        "components": [{"type": "Probe", "count": 3, "speed": 1.5, "label": "hi", "mood": "Busy",
                        "icon": "Body/Icon", "caption": "/Body/Caption", "self": ".", "top": "Body/..",
                        "marks": ["Body", "Body/Icon", null], "flags": [true, false],
                        "slots": [{"at": "Body", "weight": 2}, {"weight": 5}],
                        "onPoke": [{"target": "Body/Caption/../..", "method": "Clicked"}]}],
        "children": [{"name": "Body", "children": [
            {"name": "Icon", "components": [{"type": "Image", "sprite": "Coin", "color": "#ff000080"}]},
            {"name": "Caption", "components": [{"type": "Text", "term": "Hello", "alignment": "MiddleCenter"}]}]}]
    })",
                             errors);
    ASSERT_THAT(errors, IsEmpty()) << errors[0].ToString();
    auto* p = root->GetComponent<Probe>();
    GameObject* body = root->transform()->Find("Body")->gameObject();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->mood, Probe::Mood::Busy);
    // The icon sits two levels below the probe, so the whole tree has to exist and be linked
    // before the first Awake runs.
    EXPECT_TRUE(p->iconSetAtAwake);
    EXPECT_EQ(p->icon.get(), TemplateLibrary::Find<Image>(root, "Body/Icon"));
    EXPECT_EQ(p->icon->sprite()->name, "Coin");
    // The last two digits of #ff000080 are the alpha: hex 80 is 128, giving 128/255 or about 0.5.
    EXPECT_FLOAT_EQ(p->icon->color().a, 128.0f / 255.0f);
    EXPECT_EQ(p->caption, TemplateLibrary::Find<Text>(root, "Body/Caption"));
    EXPECT_EQ(p->caption->text(), "Hello");
    EXPECT_EQ(p->self.get(), root);
    EXPECT_EQ(p->top.get(), root->transform());
    ASSERT_EQ(p->marks.size(), 3u);
    EXPECT_EQ(p->marks[0].get(), body);
    EXPECT_EQ(p->marks[1].get(), TemplateLibrary::Find<GameObject>(root, "Body/Icon"));
    EXPECT_FALSE(p->marks[2]);
    EXPECT_THAT(p->flags, ElementsAre(true, false));
    ASSERT_EQ(p->slots.size(), 2u);
    EXPECT_EQ(p->slots[0].at.get(), body);
    EXPECT_EQ(p->slots[0].weight, 2);
    EXPECT_FALSE(p->slots[1].at);
    EXPECT_EQ(p->slots[1].weight, 5);
    p->onPoke.Invoke();
    EXPECT_EQ(p->clicks, 1);
    // The root has a size, so its children are UI objects too.
    EXPECT_NE(dynamic_cast<RectTransform*>(body->transform()), nullptr);
}

TEST_F(TemplateLibraryTest, ClickBindingsCallTheMethodOnTheTargetAndEndWithIt) {
    std::vector<TemplateError> errors;
    // From "Ok" both ".." and "/" lead to Root, so one click has two bindings to run there. The
    // scroll binding is a single object and not a list, which is accepted too.
    GameObject* root = Build(R"({
        "name": "Root", "components": [{"type": "Probe"}, {"type": "UIPanel", "startHidden": true}],
        "children": [
            {"name": "Ok", "rect": {}, "components": [{"type": "Image"}, {"type": "Button",
                "onClick": [{"target": "..", "method": "Clicked"}, {"target": "/", "method": "Show"}]}]},
            {"name": "List", "rect": {}, "components": [{"type": "ScrollRect", "content": "Content",
                "onValueChanged": {"target": "..", "method": "Scrolled"}}],
             "children": [{"name": "Content", "rect": {}}]}]
    })",
                             errors);
    ASSERT_THAT(errors, IsEmpty()) << errors[0].ToString();
    auto* probe = root->GetComponent<Probe>();
    auto* button = TemplateLibrary::Find<Button>(root, "Ok");
    auto* list = TemplateLibrary::Find<ScrollRect>(root, "List");
    EXPECT_EQ(list->content(), root->transform()->Find("List/Content"));
    // Checked before the click, so that being visible afterwards proves Show was called.
    EXPECT_FALSE(root->GetComponent<UIPanel>()->IsVisible());
    button->Invoke();
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(root->GetComponent<UIPanel>()->IsVisible());
    list->onValueChanged.Invoke(Vector2(0.25f, 1.0f));
    EXPECT_THAT(probe->scrolled, ElementsAre(Vector2(0.25f, 1.0f)));
    // The binding belongs to the probe: once it is gone the button calls nothing.
    GameObject::Destroy(probe);
    // Lets a frame pass so that the destroyed probe is gone before the next click. `probe` must
    // not be read from here on; the test is that the click does not reach it.
    Step();
    button->Invoke();
}

TEST_F(TemplateLibraryTest, AwakeAndOnEnableRunInTheOrderOfTheSameTreeBuiltInCode) {
    {
        // Holds the callbacks back until the scope ends. Hidden gets its probe while still active,
        // and would leave a trace entry if Awake ran at once.
        GameObject::HierarchyBuild build;
        auto* a = GameObject::Create("A");
        a->AddComponent<Probe>();
        auto* b = GameObject::Create("B", a->transform());
        b->AddComponent<Probe>();
        auto* hidden = GameObject::Create("Hidden", a->transform());
        hidden->AddComponent<Probe>();
        hidden->SetActive(false);
        GameObject::Create("C", b->transform())->AddComponent<Probe>();
        GameObject::Create("D", a->transform())->AddComponent<Probe>();
    }
    // Copied after the scope has closed, when the callbacks have run, and before the same trace is
    // emptied for the JSON build.
    const std::vector<std::string> coded = trace;
    trace.clear();
    std::vector<TemplateError> errors;
    Build(R"({"name": "A", "components": [{"type": "Probe"}], "children": [
        {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "C", "components": [{"type": "Probe"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
        {"name": "D", "components": [{"type": "Probe"}]}]})",
          errors);
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_EQ(trace, coded);
    // Spells the order out, since two empty or equally wrong traces would also match each other. A
    // parent comes before its children, each object's Awake is followed by its own OnEnable, and
    // Hidden does not appear.
    EXPECT_THAT(coded, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                                   "D.Awake", "D.OnEnable"));
}

TEST_F(TemplateLibraryTest, InstancesTakeTheirOverridesAndKeepTheirOwnReferences) {
    // The two instances show both ways to change a widget: "Yes" puts keys on the node itself,
    // "No" puts them under "overrides". Children can also be added in two places, on the instance
    // node (Badge) and on a node inside the widget (Hint).
    Bundle("widgets", {{"Widget.json", R"({"template": "Widget", "root": {
            "name": "Widget", "rect": {"size": [200, 80]},
            "components": [{"type": "Image", "sprite": "ButtonGreen", "imageType": "Sliced"},
                           {"type": "Button", "targetGraphic": "/"}],
            "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                          "components": [{"type": "Text", "text": "OK"}]}]}})"},
                       {"Window.json", R"({"template": "Window", "root": {
            "name": "Window", "rect": {"size": [800, 600]}, "components": [{"type": "Probe"}],
            "children": [
              {"instance": "Widget", "name": "Yes", "rect": {"pos": [-150, -200]}},
              {"instance": "Widget", "overrides": {"name": "No", "rect": {"pos": [150, -200], "size": [240, 90]},
                  "components": {"Image": {"sprite": "ButtonRed"},
                                 "Button": {"onClick": {"target": "/", "method": "Clicked"}}},
                  "nodes": {"Label": {"components": {"Text": {"text": "Cancel"}},
                                      "children": [{"name": "Hint", "components": [{"type": "Text", "text": "Esc"}]}]}}},
               "children": [{"name": "Badge", "rect": {}}]}]}})"}});
    std::vector<TemplateError> errors;
    GameObject* window = TemplateLibrary::Instantiate("Window", nullptr, &errors);
    ASSERT_NE(window, nullptr);
    ASSERT_THAT(errors, IsEmpty()) << errors[0].ToString();
    // The cast is unchecked and relies on the widget having a "rect", which makes its transform a
    // RectTransform.
    auto* yes = static_cast<RectTransform*>(window->transform()->Find("Yes"));
    auto* no = static_cast<RectTransform*>(window->transform()->Find("No"));
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(yes->anchoredPosition(), Vector2(-150, -200));
    // Only the position was overridden, so the size is still the widget's own 200 x 80.
    EXPECT_EQ(yes->sizeDelta(), Vector2(200, 80));
    EXPECT_EQ(no->anchoredPosition(), Vector2(150, -200));
    EXPECT_EQ(no->sizeDelta(), Vector2(240, 90));
    EXPECT_EQ(TemplateLibrary::Find<Image>(yes->gameObject(), "")->sprite()->name, "ButtonGreen");
    EXPECT_EQ(TemplateLibrary::Find<Image>(no->gameObject(), "")->sprite()->name, "ButtonRed");
    EXPECT_EQ(TemplateLibrary::Find<Text>(yes->gameObject(), "Label")->text(), "OK");
    EXPECT_EQ(TemplateLibrary::Find<Text>(no->gameObject(), "Label")->text(), "Cancel");
    EXPECT_NE(no->Find("Badge"), nullptr);
    EXPECT_EQ(TemplateLibrary::Find<Text>(no->gameObject(), "Label/Hint")->text(), "Esc");
    // What one instance adds must not end up in the shared template or in its sibling.
    EXPECT_EQ(yes->Find("Label/Hint"), nullptr);
    // "/" inside the widget is the widget's own root; in the window's overrides it is the window.
    EXPECT_EQ(TemplateLibrary::Find<Button>(yes->gameObject(), "")->targetGraphic(),
              TemplateLibrary::Find<Image>(yes->gameObject(), ""));
    EXPECT_EQ(TemplateLibrary::Find<Button>(no->gameObject(), "")->targetGraphic(),
              TemplateLibrary::Find<Image>(no->gameObject(), ""));
    // The binding was written in the window's file, so its "/" leads to the window's probe even
    // though the button belongs to the widget.
    TemplateLibrary::Find<Button>(no->gameObject(), "")->Invoke();
    EXPECT_EQ(window->GetComponent<Probe>()->clicks, 1);
}

TEST_F(TemplateLibraryTest, BundleTemplatesAreFoundByNameAndStayUsableOnceTheBundleCloses) {
    auto bundle = Bundle("panels", {{"Panel.json", R"({"template": "Panel", "root": {"name": "Panel",
                                        "components": [{"type": "Canvas", "sortingOrder": 7}]}})"}});
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(Templates::Has("Panel"));
    GameObject* first = Templates::Instantiate("Panel");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<Canvas>()->sortingOrder(), 7);
    // Closes the bundle but leaves what was built from it. The next build by name must work from
    // what the library has kept.
    bundle->Unload(false);
    GameObject* second = Templates::Instantiate("Panel");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "Panel");
    // A newer copy of the bundle, opened again, is read again.
    bundle = Bundle("panels", {{"Panel.json", R"({"template": "Panel", "root": {"name": "Panel",
                                  "components": [{"type": "Canvas", "sortingOrder": 8}]}})"}});
    // The sorting order is the only difference between the two copies, so a 7 here would mean the
    // kept one was used.
    EXPECT_EQ(Templates::Instantiate("Panel")->GetComponent<Canvas>()->sortingOrder(), 8);
    // A code factory of the same name comes first.
    Templates::Register("Panel", [](Transform* parent) { return GameObject::Create("Coded", parent); });
    // The bundle is still open and lists the same name, so this is a real choice between two
    // sources.
    EXPECT_EQ(Templates::Instantiate("Panel")->name(), "Coded");
}

TEST_F(TemplateLibraryTest, ABundleOpenedAgainBuildsWithTheSpritesOfNow) {
    // The text is the same in all three openings, so anything kept from an earlier one would fit
    // by its text but might hold the old sprite.
    const std::string text = R"({"template": "Art", "root": {"name": "Art",
                                 "components": [{"type": "Image", "sprite": "ProbeArt"}]}})";
    static Texture2D small(4, 4), large(8, 8);  // named by the sprites after the test
    const Sprite* before = Sprites::Publish(&small, "ProbeArt");
    auto bundle = Bundle("art", {{"Art.json", text}});
    EXPECT_EQ(Templates::Instantiate("Art")->GetComponent<Image>()->sprite(), before);
    bundle->Unload(false);
    // The same text in a bundle opened again, but the sprite it names was replaced meanwhile.
    const Sprite* after = Sprites::Publish(&large, "ProbeArt");
    bundle = Bundle("art", {{"Art.json", text}});
    EXPECT_EQ(Templates::Instantiate("Art")->GetComponent<Image>()->sprite(), after);
    // A third opening with no change of sprite: the result must stay with the newer one and not
    // fall back to what the first opening built.
    bundle->Unload(false);
    bundle = Bundle("art", {{"Art.json", text}});
    EXPECT_EQ(Templates::Instantiate("Art")->GetComponent<Image>()->sprite(), after);
}

TEST_F(TemplateLibraryTest, AnInstanceCycleIsReportedAndCut) {
    Bundle("loop",
           {{"A.json", R"({"template": "A", "root": {"name": "A", "children": [{"instance": "B"}]}})"},
            {"B.json", R"({"template": "B", "root": {"name": "B", "children": [{"instance": "A"}]}})"}});
    std::vector<TemplateError> errors;
    GameObject* a = TemplateLibrary::Instantiate("A", nullptr, &errors);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The file is the one holding the instance that closes the circle, prefixed with its bundle's
    // name. The node path starts at that file's own root, B, and not at the A being built.
    EXPECT_EQ(errors[0].file, "loop/B.json");
    EXPECT_EQ(errors[0].node, "B/<A>");
    EXPECT_EQ(errors[0].message, "instance cycle: A -> B -> A");
    // B is built; the node that would repeat A is an empty stand-in.
    ASSERT_NE(a->transform()->Find("B/A"), nullptr);
    EXPECT_EQ(a->transform()->Find("B/A")->childCount(), 0);
}

// The manifest takes the listed name from the file, "Other", while the text calls itself
// "Another". Check reports this without a tree being asked for.
TEST_F(TemplateLibraryTest, AListedNameMustMatchTheFile) {
    Bundle("names", {{"Other.json", R"({"template": "Another", "root": {"name": "X"}})"}});
    const std::vector<TemplateError> errors = TemplateLibrary::Check("Other");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "names/Other.json: template: names \"Another\" but is listed as \"Other\"");
}

}  // namespace

TEST_F(TemplateLibraryTest, ANodeWithoutAPositionSitsOnItsAnchorsUnderAParentPivotedAtAnEdge) {
    std::vector<TemplateError> errors;
    // The pivot is at the left edge, so x inside the row runs from 0 to 500. "Fill" stretches over
    // the row less 40 and "Centre" keeps the default anchors; both have their middle at 250.
    GameObject* root = Build(R"({"name": "Row", "rect": {"pivot": [0, 0.5], "size": [500, 60]},
        "children": [
          {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, 0]}},
          {"name": "Centre", "rect": {"size": [100, 20]}},
          {"name": "Placed", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pos": [30, 0]}}]})",
                             errors);
    ASSERT_NE(root, nullptr);
    ASSERT_THAT(errors, IsEmpty());
    for (const char* path : {"Fill", "Centre"}) {
        auto* rt = static_cast<RectTransform*>(root->transform()->Find(path));
        SCOPED_TRACE(path);
        EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
        // The middle of the row, not its left edge, which is where the row's pivot is.
        EXPECT_FLOAT_EQ(rt->localPosition().x, 250.0f);
    }
    auto* placed = static_cast<RectTransform*>(root->transform()->Find("Placed"));
    // An explicit position counts from the anchor, here the left edge: 0 + 30 = 30. Placement by
    // anchors must not shift a node that states where it goes.
    EXPECT_FLOAT_EQ(placed->localPosition().x, 30.0f);
}
