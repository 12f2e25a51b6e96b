/*
 * Polls the Escape key each frame and opens the quit window over its dark backdrop. The window's
 * buttons then either close both panels or also send the app to the background. Each panel is
 * checked on its own, so a missing one does not stop the other.
 */
#include "mScript/AndroidButtonManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateFields.h"
#include "platform/AppWindow.h"

namespace {

VI_TEMPLATE_COMPONENT(AndroidButtonManager,
                      f.Field("QuitGameElement", &AndroidButtonManager::QuitGameElement);
                      f.Field("DarkScreen", &AndroidButtonManager::DarkScreen);
                      f.Method("QuitToHome", &AndroidButtonManager::QuitToHome);
                      f.Method("CloseWindow", &AndroidButtonManager::CloseWindow));

}  // namespace

// The object is kept across scene changes so that the back key goes on working in later scenes.
void AndroidButtonManager::Start() {
    // The phone's device-workaround hook has no desktop counterpart, so there is nothing to call.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AndroidButtonManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (engine::UIPanel* p = QuitGameElement.get()) p->Show();
    if (engine::UIPanel* p = DarkScreen.get()) p->Show();
}

void AndroidButtonManager::QuitToHome() {
    // The panels are hidden first, so a returning player finds the game and not the quit question.
    if (engine::UIPanel* p = QuitGameElement.get()) p->Hide(true);
    if (engine::UIPanel* p = DarkScreen.get()) p->Hide(true);
    platform::AppWindow::MoveTaskToBack();
}

void AndroidButtonManager::CloseWindow() {
    if (engine::UIPanel* p = QuitGameElement.get()) p->Hide();
    if (engine::UIPanel* p = DarkScreen.get()) p->Hide();
}
