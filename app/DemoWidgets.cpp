#include "DemoWidgets.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "mScript/AndroidButtonManager.h"
#include "mScript/ChangeScrollRect.h"
#include "mScript/DUtility/DScrollView.h"
#include "mScript/FpsReporter.h"
#include "mScript/TAnimateOnEnable.h"
#include "mScript/UI/AnimationScript/BtnAni.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/ButtonTimer.h"
#include "mScript/UI/ScrollRectIndicator.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

using namespace engine;

namespace {

RectTransform* Ui(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* AddImage(RectTransform* rt, const std::string& sprite, Image::Type type = Image::Type::Simple) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
    img->type = type;
    return img;
}

void Label(RectTransform* parent, const std::string& text, float y, int size = 24,
           Color color = Color::white()) {
    RectTransform* rt =
        Ui("Label", parent, Vector2(0.5f, 0.5f), Vector2(0, y), Vector2(parent->sizeDelta().x, 40));
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
    t->raycastTarget = false;
}

const Vector2 kMid(0.5f, 0.5f);

}  // namespace

void DemoWidgets::Create() {
    GameObject::HierarchyBuild build;
    GameObject::Create("DemoWidgets")->AddComponent<DemoWidgets>();
}

RectTransform* DemoWidgets::Box(const char* name, float x, float width) {
    RectTransform* box = Ui(name, _root.get(), kMid, Vector2(x, 0), Vector2(width, 150));
    AddImage(box, "PanelDark", Image::Type::Sliced);
    return box;
}

void DemoWidgets::Awake() {
    // Built as one hierarchy, so every field below is set before the components wake.
    GameObject::HierarchyBuild build;
    GameObject* canvasGo = GameObject::Create<RectTransform>("WidgetCanvas");
    canvasGo->AddComponent<Canvas>()->SetSortingOrder(10);
    GameObject::DontDestroyOnLoad(canvasGo);

    // The strip along the bottom edge, shown with its animation when the demo starts.
    RectTransform* strip =
        Ui("Strip", canvasGo->transform(), Vector2(0.5f, 0), Vector2(170, 95), Vector2(1400, 170));
    _root = strip;
    auto* stripPanel = strip->gameObject()->AddComponent<UIPanel>();
    stripPanel->slide = UIPanel::Slide::Bottom;
    stripPanel->startHidden = true;
    _strip = stripPanel;

    // Attention badge.
    RectTransform* badgeBox = Box("BadgeBox", -590, 200);
    RectTransform* badgeButton = Ui("Button", badgeBox, kMid, Vector2(0, 10), Vector2(130, 90));
    AddImage(badgeButton, "ButtonBlue", Image::Type::Sliced);
    RectTransform* badge = Ui("Badge", badgeButton, Vector2(1, 1), Vector2(0, 0), Vector2(40, 40));
    AddImage(badge, "DotRed");
    auto* sign = badgeBox->gameObject()->AddComponent<SignAnimation>();
    sign->SignJump = badge;
    Label(badgeBox, "SignAnimation", -58, 20);

    // Button glow while its panel shows.
    RectTransform* glowBox = Box("GlowBox", -370, 200);
    RectTransform* glowButton = Ui("Button", glowBox, kMid, Vector2(0, 10), Vector2(130, 90));
    AddImage(glowButton, "ButtonGreen", Image::Type::Sliced);
    RectTransform* glow = Ui("Glow", glowButton, kMid, Vector2(0, 0), Vector2(170, 130));
    Image* glowImage = AddImage(glow, "Glow");
    glowImage->raycastTarget = false;
    glowImage->SetColor(Color(1, 1, 0.6f, 0.2f));
    glowButton->gameObject()->AddComponent<BtnAni>()->btnLight = glowImage;
    Label(glowBox, "BtnAni", -58, 20);

    // Coin burst behind a click cool-down.
    RectTransform* coinBox = Box("CoinBox", -150, 200);
    RectTransform* coinsButton = Ui("Button", coinBox, kMid, Vector2(0, 10), Vector2(150, 90));
    AddImage(coinsButton, "ButtonYellow", Image::Type::Sliced);
    auto* button = coinsButton->gameObject()->AddComponent<Button>();
    coinsButton->gameObject()->AddComponent<ButtonTimer>()->StopTimePeriod = 2.0f;
    button->onClick.Add(this, &DemoWidgets::OnCoins);
    Label(coinsButton, "Coins", 0, 30);
    Label(coinBox, "ButtonTimer + NewCoinBlast", -58, 18);

    // The coin counter the coins fly to, top right of the strip.
    GameObject* settings = GameObject::Create<RectTransform>("PlayerSettingsUI", canvasGo->transform());
    auto* ui = settings->AddComponent<PlayerSettingsUI>();
    RectTransform* counter =
        Ui("CoinSymbol", settings->transform(), kMid, Vector2(-300, 330), Vector2(90, 90));
    AddImage(counter, "Coin");
    ui->CoinSymbol = counter;
    RectTransform* paid = Ui("Paid", settings->transform(), kMid, Vector2(-160, 330), Vector2(160, 60));
    _paid = paid->gameObject()->AddComponent<Text>();
    _paid->SetFontSize(40);
    _paid->SetAlignment(TextAnchor::MiddleLeft);
    _paid->SetColor(Color(0.95f, 0.75f, 0.1f, 1));
    _paid->raycastTarget = false;
    // The burst sits on its own canvas so it can be lifted to the front.
    RectTransform* blastCanvas = Ui("CoinCanvas", canvasGo->transform(), kMid, Vector2(0, 0), Vector2(0, 0));
    blastCanvas->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
    CoinBlastTemplate::Register();
    GameObject* blast = Templates::Instantiate(CoinBlastTemplate::kName, blastCanvas);
    if (blast) {
        _blast = blast->GetComponent<NewCoinBlast>();
        ui->newCoinBlast = _blast;
    }

    // A horizontal list with the hint that more waits to the right.
    RectTransform* listBox = Box("ListBox", 120, 300);
    RectTransform* viewport = Ui("Viewport", listBox, kMid, Vector2(0, 12), Vector2(270, 100));
    AddImage(viewport, "PanelBlue", Image::Type::Sliced);
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Ui("Content", viewport, Vector2(0, 0.5f), Vector2(0, 0), Vector2(8 * 90, 90));
    content->SetPivot(Vector2(0, 0.5f));
    const char* items[] = {"Axe", "Hammer", "Sunshine", "Undo", "AddFive", "WildCard", "RevealAll", "Coin"};
    for (int i = 0; i < 8; ++i) {
        RectTransform* item =
            Ui(items[i], content, Vector2(0, 0.5f), Vector2(45.0f + 90.0f * i, 0), Vector2(80, 80));
        AddImage(item, items[i])->preserveAspect = true;
    }
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->vertical = false;
    auto* start = viewport->gameObject()->AddComponent<ChangeScrollRect>();
    start->scrollRect = scroll;
    start->horizontalPosition = 0.0f;
    RectTransform* hint = Ui("Hint", listBox, kMid, Vector2(126, 12), Vector2(44, 44));
    AddImage(hint, "ArrowRight")->raycastTarget = false;
    auto* breathe = hint->gameObject()->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("Breathing", 1.0f, WrapMode::Loop);
    clip->AddCurve("", AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.5f, 1.25f}, {1.0f, 1.0f}});
    clip->AddCurve("", AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.5f, 1.25f}, {1.0f, 1.0f}});
    breathe->AddClip(clip);
    hint->gameObject()->SetActive(false);
    auto* indicator = listBox->gameObject()->AddComponent<ScrollRectIndicator>();
    indicator->Rect = scroll;
    indicator->ToggleObjectAnim = breathe;
    indicator->Contents = content;
    scroll->onValueChanged.Add(indicator, &ScrollRectIndicator::OnScroll);
    Label(listBox, "ScrollRectIndicator", -58, 20);

    // Pan, wheel-zoom and double-click zoom.
    RectTransform* zoomBox = Box("ZoomBox", 430, 280);
    RectTransform* container = Ui("Container", zoomBox, kMid, Vector2(0, 12), Vector2(250, 100));
    AddImage(container, "PanelBlue", Image::Type::Sliced);
    container->gameObject()->AddComponent<RectMask2D>();
    RectTransform* map = Ui("Map", container, kMid, Vector2(0, 0), Vector2(500, 200));
    AddImage(map, "bg1")->raycastTarget = false;
    auto* zoom = zoomBox->gameObject()->AddComponent<DScrollView>();
    zoom->ScrollContentContainer = container->gameObject();
    zoom->ScrollContent = map->gameObject();
    zoom->MinimumScale = 0.5f;
    zoom->MaximumScale = 4.0f;
    zoom->DoubleTapZoomInValue = 2.0f;
    zoom->DoubleTapZoomOutThreshold = 1.5f;
    zoom->DoubleTapZoomOutValue = 1.0f;
    Label(zoomBox, "DScrollView", -58, 20);

    // Escape opens the quit window.
    RectTransform* escBox = Box("EscBox", 640, 120);
    Label(escBox, "Esc", 10, 34);
    Label(escBox, "quit window", -40, 18);

    GameObject* dark = GameObject::Create<RectTransform>("DarkScreen", canvasGo->transform());
    static_cast<RectTransform*>(dark->transform())->Stretch();
    dark->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.55f));
    auto* darkPanel = dark->AddComponent<UIPanel>();
    darkPanel->startHidden = true;
    RectTransform* quit =
        Ui("QuitGameElement", canvasGo->transform(), kMid, Vector2(0, 0), Vector2(620, 360));
    AddImage(quit, "Panel", Image::Type::Sliced);
    auto* quitPanel = quit->gameObject()->AddComponent<UIPanel>();
    quitPanel->startHidden = true;
    quitPanel->scale = true;
    Label(quit, "Leave the game for now?", 80, 36, Color(0.28f, 0.17f, 0.08f, 1));
    auto* manager = GameObject::Create("AndroidButtonManager")->AddComponent<AndroidButtonManager>();
    manager->QuitGameElement = quitPanel;
    manager->DarkScreen = darkPanel;
    RectTransform* confirm = Ui("Confirm", quit, kMid, Vector2(-140, -80), Vector2(220, 90));
    AddImage(confirm, "ButtonGreen", Image::Type::Sliced);
    confirm->gameObject()->AddComponent<Button>()->onClick.Add(manager, &AndroidButtonManager::QuitToHome);
    Label(confirm, "Minimise", 0, 28);
    RectTransform* cancel = Ui("Cancel", quit, kMid, Vector2(140, -80), Vector2(220, 90));
    AddImage(cancel, "ButtonRed", Image::Type::Sliced);
    cancel->gameObject()->AddComponent<Button>()->onClick.Add(manager, &AndroidButtonManager::CloseWindow);
    Label(cancel, "Cancel", 0, 28);

    // Frame counter at the bottom left of the window.
    auto* fps = gameObject()->AddComponent<FpsReporter>();
    fps->fpsTxtStyle.fontSize = 15;
    fps->fpsTxtStyle.color = Color(1, 1, 1, 0.85f);

    // Whenever this holder is enabled the strip comes up; made last, so it wakes after the strip.
    GameObject* holder = GameObject::Create("StripHolder", canvasGo->transform());
    holder->AddComponent<TAnimateOnEnable>()->ElementToAnimate = stripPanel;
}

void DemoWidgets::Start() {
    if (auto* sign = GameObject::FindObjectOfType<SignAnimation>()) sign->StartJump();
    if (auto* fps = GetComponent<FpsReporter>())
        fps->fpsPosition = Rect(10, static_cast<float>(Screen::height() - 26), 400, 20);
}

void DemoWidgets::OnCoins() {
    NewCoinBlast* blast = _blast.get();
    if (!blast) return;
    // From the middle of the window, as a reward window does.
    blast->transform()->SetLocalPosition(Vector3(0, 120, 0));
    // Paid once per burst, when the first coin arrives.
    blast->Play([this] {
        ++_coins;
        if (Text* t = _paid.get()) t->SetText("x " + std::to_string(_coins * 100));
    });
}
