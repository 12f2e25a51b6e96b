#include "Scenes/IslandScene.h"

#include <typeinfo>

#include "InBox/InBoxManager.h"
#include "Task/NewUserTaskBtn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"
#include "mScript/Atlantis/AtlantisLevelSelect.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/GamePlay/Character/PanScroll.h"
#include "mScript/Level/AreaButton.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/AreaSelectButton.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/ClickBG.h"
#include "mScript/Level/IslandInit.h"
#include "mScript/Level/WorldManager.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "mScript/UI/AnimationScript/CloudAnimation.h"
#include "mScript/UI/AnimationScript/FlowerAnimation.h"
#include "mScript/UI/AnimationScript/FlowerClick.h"
#include "mScript/UI/AnimationScript/HaiOuHerdFly.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/AnimationScript/TreeAnimation.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"
#include "mScript/UI/MasterLevel/StarImages.h"

namespace {

// The classes only the island's data names (its scene, pieces, windows and the world overview).
// Their template fields are registered from their own object files; naming them here links those
// files (through each class's first out-of-line virtual function) into every program that builds
// the island, not only the executable. A class without one is linked by the code that calls it.
[[gnu::used]] const std::type_info* const kIslandDataClasses[] = {
    &typeid(AreaButton),
    &typeid(AreaButtonManager),
    &typeid(AtlantisLevelSelect),
    &typeid(AtlantisMananger),
    &typeid(AreaManager),
    &typeid(AreaSelectButton),
    &typeid(Boat),
    &typeid(BottomRightButtons),
    &typeid(CheckListManager),
    &typeid(ClickBG),
    &typeid(CloudAnimation),
    &typeid(FlowerAnimation),
    &typeid(FlowerClick),
    &typeid(HaiOuHerdFly),
    &typeid(InBoxManager),
    &typeid(InMapTutorial),
    &typeid(IslandInit),
    &typeid(LevelSelectUI),
    &typeid(LotteryManager),
    &typeid(MainCharacter),
    &typeid(MasterLevelUI),
    &typeid(PanScroll),
    &typeid(SignAnimation),
    &typeid(StarBoxManager),
    &typeid(StarImages),
    &typeid(NewUserTaskBtn),
    &typeid(TreeAnimation),
    &typeid(TutorialBannerAni),
    &typeid(WorldManager),
};

}  // namespace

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
