#include "Scenes/IslandScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/IslandInit.h"

void IslandScene::Build() {
    if (engine::Templates::Has(TemplateName)) {
        engine::Templates::Instantiate(TemplateName);
        return;
    }
    // Without the scene's template the island still runs: its controller finds the layout, and
    // nothing is drawn.
    engine::Log::Warning(std::string("No template ") + TemplateName + "; the island has no map");
    auto* screen = engine::GameObject::Create("AreaManager");
    auto* controller = screen->AddComponent<AreaManager>();
    controller->AreaButtonManager = engine::Ref<AreaButtonManager>(screen->AddComponent<AreaButtonManager>());
    screen->AddComponent<IslandInit>();
}
