#include "DemoGallery.h"

#include <string>

#include "DemoCard.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

const char* kSuits[] = {"heart", "spade", "diamond", "club", "heart"};
const int kRanks[] = {1, 12, 7, 13, 10};
constexpr int kCards = 5;

Vector3 Slot(int i) {
    return Vector3(-4.2f + 1.75f * i, 0.6f, 0);
}
const Vector3 kDeck(-7.2f, -3.6f, 0);

RectTransform* Ui(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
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

Text* AddText(RectTransform* rt, const std::string& text, int size, TextAnchor align,
              Color color = Color::white()) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(color);
    t->raycastTarget = false;
    return t;
}

}  // namespace

void DemoGallery::Create() {
    GameObject* go = GameObject::Create("DemoGallery");
    go->AddComponent<DemoGallery>();
}

void DemoGallery::Awake() {
    BuildWorld();
    BuildUi();
}

void DemoGallery::BuildWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5.4f);
    camera->SetBackgroundColor(Color(0.09f, 0.2f, 0.27f, 1));

    GameObject* bg = GameObject::Create("Background");
    bg->transform()->SetPosition(Vector3(0, 0, 20));
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->SetSprite("bg3");
    bgr->SetSortingLayerName("Background");

    for (int i = 0; i < kCards; ++i) {
        GameObject* go = GameObject::Create("Card" + std::to_string(i));
        go->transform()->SetPosition(kDeck);
        go->transform()->SetLocalScale(Vector3(0.72f, 0.72f, 1));
        go->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
        auto* card = go->AddComponent<DemoCard>();
        card->Build(kRanks[i], kSuits[i], i * 10);
        _cards.push_back(card);
    }

    GameObject* fx = GameObject::Create("Burst");
    fx->transform()->SetPosition(Vector3(-0.7f, 0.6f, -1));
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->duration = 1.0f;
    ps->startLifetime = MinMax{0.8f, 1.4f};
    ps->startSpeed = MinMax{3.0f, 7.0f};
    ps->startSize = MinMax{0.25f, 0.6f};
    ps->startColor = Color(1, 0.85f, 0.3f, 1);
    ps->startColor2 = Color(1, 0.45f, 0.7f, 1);
    ps->gravityModifier = 0.35f;
    ps->shape = ParticleSystem::EmitShape::Circle;
    ps->radius = 0.3f;
    ps->rateOverTime = 0;
    ps->bursts.push_back(ParticleBurst{0.0f, 60.0f, 1, 0.01f});
    ps->sprite = "Spark";
    ps->FadeOut();
    auto* psr = fx->AddComponent<ParticleSystemRenderer>();
    psr->SetSortingLayerName("Foreground");
    _burst = ps;

    _audio = GameObject::Create("Audio")->AddComponent<AudioSource>();
}

void DemoGallery::BuildUi() {
    GameObject* canvasGo = GameObject::Create<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();

    // Title banner.
    RectTransform* banner =
        Ui("Banner", root, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(-200, -70), Vector2(760, 110));
    AddImage(banner, "Banner", Image::Type::Sliced);
    AddText(Ui("Title", banner, Vector2(0, 0), Vector2(1, 1), Vector2(0, 6), Vector2(0, 0)),
            "<b>Engine gallery</b>", 52, TextAnchor::MiddleCenter);

    // Scroll view of items on the left.
    RectTransform* view =
        Ui("ScrollView", root, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(230, -40), Vector2(400, 700));
    AddImage(view, "PanelDark", Image::Type::Sliced);
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Ui("Content", view, Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetAnchoredPosition(Vector2(0, 0));
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->padding = RectOffset{24, 24, 24, 24};
    layout->spacing = 14;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const char* items[] = {"ThirtySecond", "DoubleCombo", "RevealAll", "WildCard", "ChainLightning",
                           "Axe",          "Sunshine",    "Hammer",    "FreePlay", "AddFive",
                           "Undo",         "Photoscope",  "Coin"};
    for (const char* item : items) {
        RectTransform* row = Ui(std::string("Row") + item, content, Vector2(0, 1), Vector2(0, 1),
                                Vector2(0, 0), Vector2(340, 96));
        AddImage(row, "PanelBlue", Image::Type::Sliced);
        RectTransform* icon =
            Ui("Icon", row, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(56, 0), Vector2(80, 80));
        AddImage(icon, item)->preserveAspect = true;
        AddText(Ui("Name", row, Vector2(0, 0), Vector2(1, 1), Vector2(60, 0), Vector2(-130, 0)), item, 30,
                TextAnchor::MiddleLeft, Color(0.1f, 0.22f, 0.4f, 1));
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    _scroll = scroll;

    // The panel that slides in from the right.
    RectTransform* panel =
        Ui("Panel", root, Vector2(1, 0.5f), Vector2(1, 0.5f), Vector2(-330, 10), Vector2(600, 700));
    AddImage(panel, "Panel", Image::Type::Sliced);
    AddText(Ui("Heading", panel, Vector2(0, 1), Vector2(1, 1), Vector2(0, -70), Vector2(-60, 80)),
            "<b>Daily reward</b>", 46, TextAnchor::MiddleCenter, Color(0.28f, 0.17f, 0.08f, 1));
    AddText(Ui("Body", panel, Vector2(0, 1), Vector2(1, 1), Vector2(0, -250), Vector2(-90, 260)),
            "Collect <color=#e0a010><b>250</b></color> <sprite name=Coin> and a free <color=#2f7de1>Wild "
            "card</color> "
            "<sprite name=WildCard> today.\nCome back tomorrow for more!",
            34, TextAnchor::UpperCenter, Color(0.25f, 0.2f, 0.15f, 1));
    RectTransform* timer =
        Ui("Timer", panel, Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 300), Vector2(120, 120));
    AddImage(timer, "Circle")->SetColor(Color(0.3f, 0.25f, 0.2f, 0.35f));
    RectTransform* fill = Ui("Fill", timer, Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(-16, -16));
    Image* fillImage = AddImage(fill, "Circle", Image::Type::Filled);
    fillImage->SetColor(Color(0.95f, 0.62f, 0.15f, 1));
    _timer = fillImage;
    RectTransform* button =
        Ui("Button", panel, Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 120), Vector2(360, 120));
    AddImage(button, "ButtonGreen", Image::Type::Sliced);
    auto* b = button->gameObject()->AddComponent<Button>();
    b->onClick.Add(this, &DemoGallery::OnButton);
    _counter = AddText(Ui("Label", button, Vector2(0, 0), Vector2(1, 1), Vector2(0, 4), Vector2(0, 0)),
                       "<b>Deal again</b>", 40, TextAnchor::MiddleCenter);
    auto* kit = panel->gameObject()->AddComponent<UIPanel>();
    kit->slide = UIPanel::Slide::Right;
    kit->showDuration = 0.6f;
    kit->startHidden = true;
    _panel = kit;
}

void DemoGallery::Start() {
    StartRoutine(DealLoop());
}

Routine DemoGallery::DealLoop() {
    while (true) {
        Deal();
        co_await Wait::Seconds(7.0f);
    }
}

void DemoGallery::Deal() {
    ++_deals;
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i) {
        DemoCard* card = _cards[i].get();
        if (!card) continue;
        Transform* t = card->transform();
        Tween::Kill(t);
        t->SetPosition(kDeck);
        t->SetLocalEulerAngles(Vector3(0, 180, 0));
        float delay = 0.12f * i;
        Tween::Move(t, Slot(i), 0.55f).SetDelay(delay).SetEase(Ease::OutCubic);
        if (i == 2) {
            // Spins ten full turns on its way, face up at the end.
            Tween::Rotate(t, Vector3(0, 0, 3600), 2.2f, RotateMode::Beyond360)
                .SetDelay(delay)
                .SetEase(Ease::OutQuad);
            Tween::Rotate(t, Vector3(0, 0, 0), 0.01f).SetDelay(delay + 2.25f);
        } else if (i == 4) {
            // Stays tilted in 3D to show the projection.
            Tween::Rotate(t, Vector3(18, 28, 8), 0.7f).SetDelay(delay + 0.4f).SetEase(Ease::OutBack);
        } else {
            Tween::Rotate(t, Vector3(0, 0, 0), 0.45f).SetDelay(delay + 0.45f).SetEase(Ease::InOutQuad);
        }
    }
    if (UIPanel* p = _panel.get()) {
        p->Hide(true);
        p->Show();
    }
    if (Image* img = _timer.get()) {
        Tween::Kill(img);
        img->SetFillAmount(0);
        UITween::Fill(img, 1, 6.5f).SetEase(Ease::Linear);
    }
    if (ScrollRect* s = _scroll.get()) s->SetVelocity(Vector2(0, 900));
    if (ParticleSystem* ps = _burst.get()) ps->Play();
    if (AudioSource* a = _audio.get()) a->PlayOneShot(AudioClips::Get("CardFly"));
}

void DemoGallery::OnButton() {
    if (AudioSource* a = _audio.get()) a->PlayOneShot(AudioClips::Get("GetCoins"));
    StopAllRoutines();
    StartRoutine(DealLoop());
}

void DemoGallery::Update() {
    _fpsTime += Time::unscaledDeltaTime();
    ++_fpsFrames;
    if (_fpsTime >= 0.5f) {
        _fps = _fpsFrames / _fpsTime;
        _fpsTime = 0;
        _fpsFrames = 0;
    }
    GuiStyle style;
    style.fontSize = 15;
    style.color = Color(1, 1, 1, 0.85f);
    Gui::Label(Rect(10, 8, 400, 20),
               Text::Format("{0} fps  vsync {1}  {2}x{3}", static_cast<int>(_fps + 0.5f),
                            QualitySettings::vSyncCount(), Screen::width(), Screen::height()),
               style);
}
