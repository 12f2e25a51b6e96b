#include "TemplatePreview.h"

#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

using namespace engine;

namespace {

// Shows the panels from `root` down to `target` (every panel when target is null), hiding the rest.
void ShowPanels(GameObject* root, Transform* target) {
    for (UIPanel* panel : root->GetComponentsInChildren<UIPanel>(true)) {
        Transform* at = panel->transform();
        const bool onPath =
            target == nullptr || target == at || target->IsChildOf(at) || at->IsChildOf(target);
        panel->gameObject()->SetActive(true);
        onPath ? panel->Show(true) : panel->Hide(true);
    }
}

}  // namespace

bool TemplatePreview::Open(const std::string& spec) {
    // Bundle templates are found while their bundle is open.
    for (const std::string& file : Files::ListFiles(Paths::streamingAssetsPath()))
        AssetBundle::LoadFromFile(file);
    std::string name = spec;
    std::string path;
    if (!Templates::Has(name) && spec.find('/') != std::string::npos) {
        name = spec.substr(0, spec.find('/'));
        path = spec.substr(spec.find('/') + 1);
    }
    if (!Templates::Has(name)) {
        Log::Error("--template: no template \"" + name + "\"");
        return false;
    }

    // Labels in the language's font, as in the game.
    if (Templates::Has("FontManager")) Templates::Instantiate("FontManager");

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.23f, 0.26f, 0.31f, 1));

    GameObject* made = Templates::Instantiate(name);
    if (made == nullptr) return false;
    // A UI piece without a canvas of its own gets one.
    if (dynamic_cast<RectTransform*>(made->transform()) && made->GetComponent<Canvas>() == nullptr) {
        GameObject* canvas = GameObject::Create<RectTransform>("PreviewCanvas");
        canvas->AddComponent<Canvas>();
        made->transform()->SetParent(canvas->transform(), false);
    }
    Transform* target = path.empty() ? nullptr : made->transform()->Find(path);
    if (!path.empty() && target == nullptr) {
        Log::Error("--template: \"" + name + "\" has nothing at \"" + path + "\"");
        return false;
    }
    // What the path names is shown even when the data starts it hidden.
    for (Transform* t = target; t != nullptr && t != made->transform(); t = t->parent())
        t->gameObject()->SetActive(true);
    ShowPanels(made, target);
    return true;
}
