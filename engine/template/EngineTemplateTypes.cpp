// The engine's components as templates know them. They live here, above the modules that define
// them, and are registered on the first lookup (RegisterEngineTemplateTypes), not at static
// initialisation, so no unreferenced object file can drop them.
#include <map>
#include <memory>
#include <tuple>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UIParticleRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorEffect.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// A constant, or [min, max] picked per particle.
template <>
struct TemplateCodec<MinMax> {
    // A constant 3 gives MinMax(3); [1, 3] gives MinMax(1, 3). The value is read once here and the
    // writer left in out replays it on each build. On the error path out is left unassigned, so
    // the caller has to look at the result before using it.
    static bool Compile(const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<MinMax>& out) {
        float f[2];
        MinMax v;
        // True for whole and fractional JSON numbers alike, so 3 and 3.0 take the same path.
        if (j.is_number()) {
            // f holds nothing useful until ReadFloats has succeeded, so it is read in this branch
            // and nowhere else.
            v = MinMax(j.get<float>());
        } else if (template_detail::ReadFloats(j, 2, 2, f)) {
            // The pair goes in as written, the first number as min and the second as max.
            v = MinMax(f[0], f[1]);
        } else {
            return template_detail::WrongKind(cc, "a number or [min, max]", j);
        }
        // v is captured by value because the locals and the JSON may be gone by the time the
        // writer runs, and one writer serves many builds.
        out = [v](MinMax& t, ApplyContext&) { t = v; };
        return true;
    }
};

// Left, right, top, bottom: [l, r, t, b] or an object of those names.
template <>
struct TemplateCodec<RectOffset> {
    // Both spellings end in one complete RectOffset: [8, 8, 4, 2] and {"left": 8, "right": 8,
    // "top": 4, "bottom": 2} give the same result.
    static bool Compile(const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<RectOffset>& out) {
        // A side the object form leaves out keeps the value RectOffset is constructed with, so an
        // empty object is accepted and yields that default.
        RectOffset o;
        float f[4];
        if (template_detail::ReadFloats(j, 4, 4, f)) {
            // The order is left, right, top, bottom. It differs from an Image's border, which runs
            // left, bottom, right, top, so numbers cannot be moved from one to the other
            // unchanged.
            o = RectOffset{f[0], f[1], f[2], f[3]};
        } else if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                // Maps the key to the matching side of o. A key that is none of the four gives
                // null, which turns a misspelt side into an error instead of a silently ignored
                // entry.
                float* at = key == "left"     ? &o.left
                            : key == "right"  ? &o.right
                            : key == "top"    ? &o.top
                            : key == "bottom" ? &o.bottom
                                              : nullptr;
                // One bad entry rejects the whole object, even if earlier sides were already read:
                // o is a local and out has not been set yet. The error is given the whole object
                // j, not the single value.
                if (at == nullptr || !value.is_number())
                    return template_detail::WrongKind(
                        cc, "{\"left\", \"right\", \"top\", \"bottom\"} numbers", j);
                *at = value.get<float>();
            }
        } else {
            return template_detail::WrongKind(cc, "[left, right, top, bottom]", j);
        }
        // Assigns the whole struct, so sides missing from the data are overwritten with their
        // defaults too. An override that gives just "left" does not keep the other three sides of
        // the template it changes.
        out = [o](RectOffset& t, ApplyContext&) { t = o; };
        return true;
    }
};

namespace {

// Sliced images whose data gives the border: a copy of the sprite with that border, one per pair.
const Sprite* WithBorder(const Sprite* sprite, const Vector4& border) {
    // A function static with no erase, so a copy outlives the images that show it. The Sprite sits
    // behind a unique_ptr, which keeps its address fixed as the map grows. Keys compare the
    // sprite's address and the exact floats: borders (10, 10, 10, 10) and (10, 10, 10, 10.5) make
    // two copies.
    static std::map<std::tuple<const Sprite*, float, float, float, float>, std::unique_ptr<Sprite>> copies;
    // An image without a sprite has nothing to slice. Leaving before the lookup also keeps null
    // out of the map and away from the dereference below.
    if (sprite == nullptr) return nullptr;
    // operator[] inserts an empty slot for a new key, so a null slot means the pair is being seen
    // for the first time.
    auto& slot = copies[{sprite, border.x, border.y, border.z, border.w}];
    if (!slot) {
        // The original is shared by everything that draws it, so the border is set on a copy. The
        // other members of the sprite are carried over as they are.
        slot = std::make_unique<Sprite>(*sprite);
        slot->border = border;
    }
    return slot.get();
}

}  // namespace

// Fills the template registry in two steps: first the enum names, then the components and records
// with their keys. The enum tables are function statics and are built once, on the first call,
// while the Component and Record calls run each time the function does. A new component needs an
// entry here, with its base type registered above it as the existing ones have.
void RegisterEngineTemplateTypes() {
    // Enums by name.
    static const TemplateEnumRegistrar<Image::Type> imageTypes{{"Simple", Image::Type::Simple},
                                                               {"Sliced", Image::Type::Sliced},
                                                               {"Tiled", Image::Type::Tiled},
                                                               {"Filled", Image::Type::Filled}};
    // The strings are what template data writes and the enumerators are what the component stores.
    // An enumerator can be renamed freely in the code, but changing a string breaks the templates
    // that use it.
    static const TemplateEnumRegistrar<Image::FillMethod> fillMethods{
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial90", Image::FillMethod::Radial90},
        {"Radial180", Image::FillMethod::Radial180},
        {"Radial360", Image::FillMethod::Radial360}};
    // Names put the vertical part first: "UpperLeft", not "LeftUpper".
    static const TemplateEnumRegistrar<TextAnchor> anchors{
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    static const TemplateEnumRegistrar<FontMaterial::Style> fontStyles{
        {"Plain", FontMaterial::Style::Plain},
        {"Outline", FontMaterial::Style::Outline},
        {"Shadow", FontMaterial::Style::Shadow}};
    static const TemplateEnumRegistrar<Text::Overflow> overflows{{"Wrap", Text::Overflow::Wrap},
                                                                 {"Overflow", Text::Overflow::Overflow}};
    static const TemplateEnumRegistrar<RenderMode> renderModes{
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
        {"WorldSpace", RenderMode::WorldSpace}};
    static const TemplateEnumRegistrar<GridLayoutGroup::Constraint> constraints{
        {"Flexible", GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
    static const TemplateEnumRegistrar<ContentSizeFitter::FitMode> fitModes{
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    static const TemplateEnumRegistrar<ScrollRect::MovementType> movements{
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped}};
    static const TemplateEnumRegistrar<UIPanel::Slide> slides{
        {"None", UIPanel::Slide::None},     {"Left", UIPanel::Slide::Left},
        {"Right", UIPanel::Slide::Right},   {"Top", UIPanel::Slide::Top},
        {"Bottom", UIPanel::Slide::Bottom}, {"Custom", UIPanel::Slide::Custom}};
    // Names an easing for data such as a UIPanel's showEase and hideEase. An easing added to the
    // enum has no name in templates until it gets a line here.
    static const TemplateEnumRegistrar<Ease> eases{{"Linear", Ease::Linear},
                                                   {"InSine", Ease::InSine},
                                                   {"OutSine", Ease::OutSine},
                                                   {"InOutSine", Ease::InOutSine},
                                                   {"InQuad", Ease::InQuad},
                                                   {"OutQuad", Ease::OutQuad},
                                                   {"InOutQuad", Ease::InOutQuad},
                                                   {"InCubic", Ease::InCubic},
                                                   {"OutCubic", Ease::OutCubic},
                                                   {"InOutCubic", Ease::InOutCubic},
                                                   {"InQuart", Ease::InQuart},
                                                   {"OutQuart", Ease::OutQuart},
                                                   {"InOutQuart", Ease::InOutQuart},
                                                   {"InQuint", Ease::InQuint},
                                                   {"OutQuint", Ease::OutQuint},
                                                   {"InOutQuint", Ease::InOutQuint},
                                                   {"InExpo", Ease::InExpo},
                                                   {"OutExpo", Ease::OutExpo},
                                                   {"InOutExpo", Ease::InOutExpo},
                                                   {"InCirc", Ease::InCirc},
                                                   {"OutCirc", Ease::OutCirc},
                                                   {"InOutCirc", Ease::InOutCirc},
                                                   {"InElastic", Ease::InElastic},
                                                   {"OutElastic", Ease::OutElastic},
                                                   {"InOutElastic", Ease::InOutElastic},
                                                   {"InBack", Ease::InBack},
                                                   {"OutBack", Ease::OutBack},
                                                   {"InOutBack", Ease::InOutBack},
                                                   {"InBounce", Ease::InBounce},
                                                   {"OutBounce", Ease::OutBounce}};
    static const TemplateEnumRegistrar<ParticleSystem::Space> spaces{{"Local", ParticleSystem::Space::Local},
                                                                     {"World", ParticleSystem::Space::World}};
    static const TemplateEnumRegistrar<ParticleSystem::EmitShape> shapes{
        {"Point", ParticleSystem::EmitShape::Point},
        {"Circle", ParticleSystem::EmitShape::Circle},
        {"Cone", ParticleSystem::EmitShape::Cone},
        {"Box", ParticleSystem::EmitShape::Box}};

    // UI.
    TemplateRegistrar::Component<Graphic>("Graphic", [](TemplateFields<Graphic>& f) {
        // A Property hands the value to a setter, a Field assigns the member directly. Where a
        // component has a setter that does more than store the value, registering the member as a
        // Field would bypass it.
        f.Property("color", &Graphic::SetColor);
        f.Field("raycastTarget", &Graphic::raycastTarget);
    });
    TemplateRegistrar::Component<Image>("Image", [](TemplateFields<Image>& f) {
        // Brings in the keys registered for Graphic above, so an Image takes "color" and
        // "raycastTarget" without listing them again.
        f.Base<Graphic>();
        // The value type is spelled out because a lambda, unlike a member pointer, gives the
        // template no type to deduce it from.
        f.Property<const Sprite*>("sprite", [](Image& i, const Sprite* s) { i.SetSprite(s); });
        f.Field("imageType", &Image::type);
        // Left, bottom, right, top in pixels: slices the sprite given above.
        f.Property<Vector4>("border", [](Image& i, const Vector4& b) {
             // Reads back the sprite the image has at this moment, so it has to run after the
             // "sprite" writer; Order(1) sees to that whatever order the data lists them in. Run
             // the other way round, the plain sprite would replace the sliced copy. With "sprite"
             // first and "border" [12, 12, 12, 12] next, the image ends up with the copy kept for
             // that sprite and 12, 12, 12, 12.
             i.SetSprite(WithBorder(i.sprite(), b));
         }).Order(1);
        f.Field("fillMethod", &Image::fillMethod);
        f.Field("fillOrigin", &Image::fillOrigin);
        f.Field("fillClockwise", &Image::fillClockwise);
        f.Property("fillAmount", &Image::SetFillAmount);
        f.Field("preserveAspect", &Image::preserveAspect);
        // An action rather than a stored setting: true sizes the image once, when the writer runs,
        // and false does nothing, so it cannot undo an earlier true. It is ordered after "sprite"
        // because the size is taken from the sprite the image has by then.
        f.Property<bool>("nativeSize", [](Image& i, bool on) {
             if (on) i.SetNativeSize();
         }).Order(1);
    });
    TemplateRegistrar::Component<Text>("Text", [](TemplateFields<Text>& f) {
        f.Base<Graphic>();
        // A localisation term; "text" is shown as written.
        f.Property<std::string>("term",
                                [](Text& t, const std::string& term) { t.SetText(Localization::Get(term)); });
        // Ends in the same SetText as "term", and no order is set between the two, so a node
        // should give one or the other. The term is looked up when the writer runs and not when
        // the file is checked, so the compiled template holds the term and each build gets the
        // string current at that time.
        f.Property("text", &Text::SetText);
        f.Property("fontSize", &Text::SetFontSize);
        f.Property("bold", &Text::SetBold);
        f.Property("alignment", &Text::SetAlignment);
        f.Property("richText", &Text::SetSupportRichText);
        f.Property("overflow", &Text::SetHorizontalOverflow);
        f.Property("lineSpacing", &Text::SetLineSpacing);
        f.Property("bestFit", &Text::SetBestFit);
        f.Property("bestFitMinSize", &Text::SetBestFitMinSize);
        // A font face by name ("DejaVu Sans"); unknown names draw in the default face.
        f.Property("font", &Text::SetFont);
        f.Property("material", &Text::SetMaterial);
    });
    // Has no keys of its own, but must be registered to be known by name and to take Graphic's
    // keys.
    TemplateRegistrar::Component<SpotlightMask>("SpotlightMask",
                                                [](TemplateFields<SpotlightMask>& f) { f.Base<Graphic>(); });
    TemplateRegistrar::Component<Button>("Button", [](TemplateFields<Button>& f) {
        f.Property("interactable", &Button::SetInteractable);
        f.Property("targetGraphic", &Button::SetTargetGraphic);
        // "ColorTint" (the default) darkens the graphic when pressed or off; "None" leaves it.
        f.Custom(
            "transition", [](const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<Button>& out) {
                // Comparing the JSON value with a string is simply false for a number, object or
                // null, so a value of the wrong kind falls through to the error without a separate
                // check.
                if (j == "ColorTint") {
                    // A writer that does nothing. Returning true promises a usable writer, so out
                    // still has to be set even though the button's own tints are to stay.
                    out = [](Button&, ApplyContext&) {};
                } else if (j == "None") {
                    // White is the tint that changes nothing, so the graphic looks the same in
                    // both states. "pressedTint" and "disabledTint" write these same two members,
                    // so data that says "None" should not give them as well.
                    out = [](Button& b, ApplyContext&) { b.pressedTint = b.disabledTint = Color::white(); };
                } else {
                    // The message says just what was expected, as the context already knows the
                    // node and field being read.
                    cc.Error("\"ColorTint\" or \"None\" is needed");
                    return false;
                }
                return true;
            });
        f.Field("pressedTint", &Button::pressedTint);
        f.Field("disabledTint", &Button::disabledTint);
        f.Field("onClick", &Button::onClick);
        // Registers a name for a call on the component, not a value to be written.
        f.Method("Invoke", &Button::Invoke);
    });
    TemplateRegistrar::Component<UIButton>("UIButton", [](TemplateFields<UIButton>& f) {
        // Starts from what is registered for Button, including "transition" and "onClick", and
        // adds the press animation settings.
        f.Base<Button>();
        f.Field("pressedScale", &UIButton::pressedScale);
        f.Field("pressTime", &UIButton::pressTime);
    });
    TemplateRegistrar::Component<Canvas>("Canvas", [](TemplateFields<Canvas>& f) {
        f.Property("renderMode", &Canvas::SetRenderMode);
        f.Property("worldCamera", &Canvas::SetWorldCamera);
        f.Field("planeDistance", &Canvas::planeDistance);
        // Canvas lists its sorting keys itself. Renderer below has keys of the same names, but the
        // two share no base here, so a change to one has to be repeated in the other.
        f.Property("sortingLayer", &Canvas::SetSortingLayerName);
        f.Property("sortingOrder", &Canvas::SetSortingOrder);
        f.Property("overrideSorting", &Canvas::SetOverrideSorting);
    });
    TemplateRegistrar::Component<CanvasGroup>("CanvasGroup", [](TemplateFields<CanvasGroup>& f) {
        f.Property("alpha", &CanvasGroup::SetAlpha);
        f.Field("interactable", &CanvasGroup::interactable);
        f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f.Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
    });
    TemplateRegistrar::Component<LayoutGroup>("LayoutGroup", [](TemplateFields<LayoutGroup>& f) {
        // Read by the RectOffset codec above: [8, 8, 4, 2] is left 8, right 8, top 4, bottom 2.
        f.Field("padding", &LayoutGroup::padding);
        f.Field("childAlignment", &LayoutGroup::childAlignment);
    });
    TemplateRegistrar::Component<HorizontalOrVerticalLayoutGroup>(
        "HorizontalOrVerticalLayoutGroup", [](TemplateFields<HorizontalOrVerticalLayoutGroup>& f) {
            using G = HorizontalOrVerticalLayoutGroup;
            // The middle link of a chain: the horizontal and vertical groups below take their keys
            // from here, and through here "padding" and "childAlignment" from LayoutGroup.
            f.Base<LayoutGroup>();
            f.Field("spacing", &G::spacing);
            f.Field("childControlWidth", &G::childControlWidth);
            f.Field("childControlHeight", &G::childControlHeight);
            f.Field("childForceExpandWidth", &G::childForceExpandWidth);
            f.Field("childForceExpandHeight", &G::childForceExpandHeight);
        });
    TemplateRegistrar::Component<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](TemplateFields<HorizontalLayoutGroup>& f) { f.Base<HorizontalOrVerticalLayoutGroup>(); });
    TemplateRegistrar::Component<VerticalLayoutGroup>(
        "VerticalLayoutGroup",
        [](TemplateFields<VerticalLayoutGroup>& f) { f.Base<HorizontalOrVerticalLayoutGroup>(); });
    TemplateRegistrar::Component<GridLayoutGroup>("GridLayoutGroup", [](TemplateFields<GridLayoutGroup>& f) {
        // Builds on LayoutGroup directly, so the childControl and childForceExpand keys do not
        // apply to a grid, and "spacing" is registered again for the grid's own member.
        f.Base<LayoutGroup>();
        f.Field("cellSize", &GridLayoutGroup::cellSize);
        f.Field("spacing", &GridLayoutGroup::spacing);
        f.Field("constraint", &GridLayoutGroup::constraint);
        f.Field("constraintCount", &GridLayoutGroup::constraintCount);
    });
    TemplateRegistrar::Component<LayoutElement>("LayoutElement", [](TemplateFields<LayoutElement>& f) {
        f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
        f.Field("preferredWidth", &LayoutElement::preferredWidth);
        f.Field("preferredHeight", &LayoutElement::preferredHeight);
    });
    TemplateRegistrar::Component<ContentSizeFitter>(
        "ContentSizeFitter", [](TemplateFields<ContentSizeFitter>& f) {
            f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
            f.Field("verticalFit", &ContentSizeFitter::verticalFit);
        });
    TemplateRegistrar::Component<ScrollRect>("ScrollRect", [](TemplateFields<ScrollRect>& f) {
        // The two links to other objects go through setters, while the scrolling settings below
        // are plain members.
        f.Property("content", &ScrollRect::SetContent);
        f.Property("viewport", &ScrollRect::SetViewport);
        f.Field("horizontal", &ScrollRect::horizontal);
        f.Field("vertical", &ScrollRect::vertical);
        f.Field("movementType", &ScrollRect::movementType);
        f.Field("elasticity", &ScrollRect::elasticity);
        f.Field("inertia", &ScrollRect::inertia);
        f.Field("decelerationRate", &ScrollRect::decelerationRate);
        f.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
        f.Field("onValueChanged", &ScrollRect::onValueChanged);
    });
    // An empty list is enough: the component has no settings, but templates can name it once it is
    // registered.
    TemplateRegistrar::Component<RectMask2D>("RectMask2D", [](TemplateFields<RectMask2D>&) {});
    TemplateRegistrar::Component<Mask>(
        "Mask", [](TemplateFields<Mask>& f) { f.Field("showMaskGraphic", &Mask::showMaskGraphic); });
    TemplateRegistrar::Component<InputField>("InputField", [](TemplateFields<InputField>& f) {
        // "text" sets the field's content, while "textComponent" and "placeholder" point it at
        // other objects.
        f.Property("text", &InputField::SetText);
        f.Property("textComponent", &InputField::SetTextComponent);
        f.Property("placeholder", &InputField::SetPlaceholder);
        f.Field("characterLimit", &InputField::characterLimit);
        f.Field("interactable", &InputField::interactable);
        f.Field("onValueChanged", &InputField::onValueChanged);
        f.Field("onEndEdit", &InputField::onEndEdit);
    });

    // The panel kit.
    TemplateRegistrar::Component<UIPanel>("UIPanel", [](TemplateFields<UIPanel>& f) {
        // The settings and events of a panel are all plain member writes, so applying them does
        // not itself show or hide anything. That is left to the three methods at the end.
        f.Field("slide", &UIPanel::slide);
        f.Field("customStartPosition", &UIPanel::customStartPosition);
        f.Field("fade", &UIPanel::fade);
        f.Field("scale", &UIPanel::scale);
        f.Field("startScale", &UIPanel::startScale);
        f.Field("showDuration", &UIPanel::showDuration);
        f.Field("hideDuration", &UIPanel::hideDuration);
        f.Field("showEase", &UIPanel::showEase);
        f.Field("hideEase", &UIPanel::hideEase);
        f.Field("useUnscaledTime", &UIPanel::useUnscaledTime);
        f.Field("autoHideAfter", &UIPanel::autoHideAfter);
        f.Field("startHidden", &UIPanel::startHidden);
        f.Field("onShowStart", &UIPanel::onShowStart);
        f.Field("onShown", &UIPanel::onShown);
        f.Field("onHideStart", &UIPanel::onHideStart);
        f.Field("onHidden", &UIPanel::onHidden);
        // The lambda fixes the call to one without arguments. A pointer to the member function
        // would bring its full signature, and default arguments are not part of that.
        f.Method("Show", [](UIPanel& p) { p.Show(); });
        f.Method("Hide", [](UIPanel& p) { p.Hide(); });
        f.Method("Toggle", [](UIPanel& p) { p.Toggle(); });
    });

    // World drawing and input.
    TemplateRegistrar::Component<Camera>("Camera", [](TemplateFields<Camera>& f) {
        f.Property("orthographicSize", &Camera::SetOrthographicSize);
        f.Property("backgroundColor", &Camera::SetBackgroundColor);
    });
    TemplateRegistrar::Component<VirtualCamera>("VirtualCamera", [](TemplateFields<VirtualCamera>& f) {
        // Ref marks a member that links to another object in place of holding a value; these two
        // are the ones registered that way here.
        f.Ref("camera", &VirtualCamera::camera);
        // The key has a capital F like the member, unlike the other keys in this function that
        // name a value.
        f.Ref("Follow", &VirtualCamera::Follow);
    });
    TemplateRegistrar::Component<EventTrigger>("EventTrigger", [](TemplateFields<EventTrigger>& f) {
        f.Field("onPointerDown", &EventTrigger::onPointerDown);
        f.Field("onPointerUp", &EventTrigger::onPointerUp);
        f.Field("onPointerClick", &EventTrigger::onPointerClick);
    });
    TemplateRegistrar::Component<Renderer>("Renderer", [](TemplateFields<Renderer>& f) {
        // Shared by SpriteRenderer and ParticleSystemRenderer, which take both sorting keys
        // through Base.
        f.Property("sortingLayer", &Renderer::SetSortingLayerName);
        f.Property("sortingOrder", &Renderer::SetSortingOrder);
    });
    TemplateRegistrar::Component<SpriteRenderer>("SpriteRenderer", [](TemplateFields<SpriteRenderer>& f) {
        f.Base<Renderer>();
        // The writer holds the sprite itself, found when the template was checked.
        // ParticleSystem's "sprite" below keeps the name instead.
        f.Property<const Sprite*>("sprite", [](SpriteRenderer& r, const Sprite* s) { r.SetSprite(s); });
        f.Property("color", &SpriteRenderer::SetColor);
        f.Field("flipX", &SpriteRenderer::flipX);
        f.Field("flipY", &SpriteRenderer::flipY);
    });
    TemplateRegistrar::Component<BoxCollider2D>("BoxCollider2D", [](TemplateFields<BoxCollider2D>& f) {
        // The size goes through a setter, while the offset and trigger flag are stored directly.
        f.Property("size", &BoxCollider2D::SetSize);
        f.Field("offset", &BoxCollider2D::offset);
        f.Field("isTrigger", &BoxCollider2D::isTrigger);
    });
    TemplateRegistrar::Component<ColorEffect>("ColorEffect", [](TemplateFields<ColorEffect>& f) {
        f.Field("brightness", &ColorEffect::brightness);
        f.Field("saturation", &ColorEffect::saturation);
        f.Field("contrast", &ColorEffect::contrast);
        f.Field("dissolve", &ColorEffect::dissolve);
    });

    // Sound.
    TemplateRegistrar::Component<AudioSource>("AudioSource", [](TemplateFields<AudioSource>& f) {
        f.Field("clip", &AudioSource::clip);
        f.Field("loop", &AudioSource::loop);
        f.Field("volume", &AudioSource::volume);
        f.Field("pitch", &AudioSource::pitch);
        f.Field("mute", &AudioSource::mute);
        f.Field("playOnAwake", &AudioSource::playOnAwake);
        f.Method("Play", &AudioSource::Play);
        f.Method("Stop", &AudioSource::Stop);
    });

    // Clips and particles.
    TemplateRegistrar::Component<Animation>("Animation", [](TemplateFields<Animation>& f) {
        f.Field("playAutomatically", &Animation::playAutomatically);
        // Clips by name; the default clip is also one of them.
        f.Property<std::vector<std::shared_ptr<AnimationClip>>>(
            "clips", [](Animation& a, const std::vector<std::shared_ptr<AnimationClip>>& clips) {
                // Adds to the clips the component already has and clears nothing, so an empty list
                // changes nothing and an override extends the clips of the template it changes.
                for (const auto& clip : clips)
                    a.AddClip(clip);
            });
        f.Property<std::shared_ptr<AnimationClip>>(
            "clip", [](Animation& a, const std::shared_ptr<AnimationClip>& clip) { a.SetClip(clip); });
        f.Method("Play", [](Animation& a) { a.Play(); });
        f.Method("Stop", [](Animation& a) { a.Stop(); });
        f.Field("onClipEnded", &Animation::onClipEnded);
    });
    // A Record describes a plain struct that appears as the value of a field, not a component that
    // a node can carry.
    TemplateRegistrar::Record<FontMaterial>("FontMaterial", [](TemplateFields<FontMaterial>& f) {
        f.Field("style", &FontMaterial::style);
        f.Field("color", &FontMaterial::color);
        f.Field("width", &FontMaterial::width);
    });
    TemplateRegistrar::Record<ParticleBurst>("ParticleBurst", [](TemplateFields<ParticleBurst>& f) {
        // Bursts are given as a list of these records, so [{"time": 0, "count": 30}, {"time": 1,
        // "count": 10}] makes two, and a mistake in the second one's count is reported at
        // "ParticleSystem.bursts[1].count".
        f.Field("time", &ParticleBurst::time);
        f.Field("count", &ParticleBurst::count);
        f.Field("cycles", &ParticleBurst::cycles);
        f.Field("interval", &ParticleBurst::interval);
    });
    TemplateRegistrar::Record<ParticleColorKey>("ParticleColorKey", [](TemplateFields<ParticleColorKey>& f) {
        f.Field("time", &ParticleColorKey::time);
        f.Field("color", &ParticleColorKey::color);
    });
    TemplateRegistrar::Component<ParticleSystem>("ParticleSystem", [](TemplateFields<ParticleSystem>& f) {
        using P = ParticleSystem;
        // Members of type MinMax below go through the codec at the top, so they take either a
        // constant such as 2 or a range such as [1, 3].
        f.Field("duration", &P::duration);
        f.Field("looping", &P::looping);
        f.Field("playOnAwake", &P::playOnAwake);
        f.Field("startDelay", &P::startDelay);
        f.Field("startLifetime", &P::startLifetime);
        f.Field("startSpeed", &P::startSpeed);
        f.Field("startSize", &P::startSize);
        f.Field("startRotation", &P::startRotation);
        f.Field("angularVelocity", &P::angularVelocity);
        f.Field("startColor", &P::startColor);
        f.Field("startColor2", &P::startColor2);
        f.Field("gravityModifier", &P::gravityModifier);
        f.Field("maxParticles", &P::maxParticles);
        f.Field("simulationSpace", &P::simulationSpace);
        f.Field("rateOverTime", &P::rateOverTime);
        f.Field("bursts", &P::bursts);
        f.Field("shape", &P::shape);
        f.Field("radius", &P::radius);
        f.Field("angle", &P::angle);
        f.Field("boxSize", &P::boxSize);
        f.Field("colorOverLifetime", &P::colorOverLifetime);
        f.Field("endSizeFactor", &P::endSizeFactor);
        f.Field("drag", &P::drag);
        // Custom because the component stores a sprite's name, while the template check should
        // still fail when no such sprite exists.
        f.Custom("sprite", [](const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<P>& out) {
            // Has to come before get<std::string>(), which throws on a value that is not a string.
            if (!j.is_string()) return template_detail::WrongKind(cc, "a sprite name", j);
            // The lookup is made for its side effects: it reports a missing sprite, which is why
            // no message is added here, and it records the sprite among the assets this template
            // depends on. The pointer itself is dropped.
            if (cc.FindSprite(j.get<std::string>()) == nullptr) return false;
            // Copies the name into the writer, since the JSON need not outlive the compile step.
            out = [name = j.get<std::string>()](P& p, ApplyContext&) { p.sprite = name; };
            return true;
        });
        // A one-time call like Image's "nativeSize": true runs FadeOut when the writer runs, and
        // false leaves the system as it is.
        f.Property<bool>("fadeOut", [](P& p, bool on) {
            if (on) p.FadeOut();
        });
        f.Method("Play", [](P& p) { p.Play(); });
        f.Method("Stop", [](P& p) { p.Stop(); });
    });
    TemplateRegistrar::Component<ParticleSystemRenderer>("ParticleSystemRenderer",
                                                         [](TemplateFields<ParticleSystemRenderer>& f) {
                                                             // Takes the sorting keys from Renderer. "color" is
                                                             // listed here because Renderer has no such key.
                                                             f.Base<Renderer>();
                                                             f.Field("color", &ParticleSystemRenderer::color);
                                                         });
    // The UI counterpart builds on Graphic instead of Renderer, so it takes "color" and
    // "raycastTarget" but no sorting keys.
    TemplateRegistrar::Component<UIParticleRenderer>(
        "UIParticleRenderer", [](TemplateFields<UIParticleRenderer>& f) { f.Base<Graphic>(); });
    TemplateRegistrar::Component<SkeletonAnimation>(
        "SkeletonAnimation", [](TemplateFields<SkeletonAnimation>& f) {
            // These three tune playback. There is no key here for the skeleton or the animation to
            // play, so a template cannot set those through this list.
            f.Field("timeScale", &SkeletonAnimation::timeScale);
            f.Field("defaultMix", &SkeletonAnimation::defaultMix);
            f.Field("motionScale", &SkeletonAnimation::motionScale);
        });
    TemplateRegistrar::Component<LensFlare>(
        "LensFlare", [](TemplateFields<LensFlare>& f) { f.Field("brightness", &LensFlare::brightness); });
}

}  // namespace engine
