#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Waiter : public Component {
  public:
    Routine Forever() {
        for (;;)
            co_await Wait::Seconds(1.0f);
    }
};

// A world of every kind of part, mid-run: routines waiting, tweens playing, a scene loaded.
void BuildAndRun() {
    Engine::Init({.headless = true});
    SceneManager::RegisterScene("level", 1, [] {
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* ui = GameObject::Create<RectTransform>("Canvas");
        ui->AddComponent<Canvas>();
        GameObject* window = GameObject::Create<RectTransform>("Window", ui->transform());
        window->AddComponent<UIPanel>();
        GameObject::Create<RectTransform>("Image", window->transform())->AddComponent<Image>();
        GameObject::Create<RectTransform>("Label", window->transform())->AddComponent<Text>()->SetText("x");
        GameObject* card = GameObject::Create("Card");
        card->AddComponent<SpriteRenderer>();
        card->AddComponent<BoxCollider2D>();
        card->AddComponent<ParticleSystem>();
        card->AddComponent<AudioSource>();
        auto* waiter = card->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->Forever());
        Tween::Move(card->transform(), Vector3(5, 0, 0), 10.0f);
        float value = 0.0f;
        Tween::To<float>([] { return 0.0f; }, [value](float) mutable { value += 1.0f; }, 1.0f, 10.0f);
        GameObject::DontDestroyOnLoad(GameObject::Create("Survivor"));
    });
    SceneManager::LoadScene("level");
    Engine::StepFrames(3);
}

// Any exit path that skips Engine::Shutdown (an early return of main, a std::exit from a library) must
// leave the process cleanly whatever order the statics are destroyed in.
TEST(ExitTest, ExitingWithoutShutdownEndsTheProcessCleanly) {
    // The child is this program run again. What it leaves allocated at exit is the system's to take
    // back; what must not happen is a destructor reaching what is already gone.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string saved = asan ? asan : "";
    setenv("ASAN_OPTIONS", (saved + ":detect_leaks=0").c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            BuildAndRun();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
}

}  // namespace
