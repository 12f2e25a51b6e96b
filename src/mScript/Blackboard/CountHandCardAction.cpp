#include "mScript/Blackboard/CountHandCardAction.h"

#include "mScript/GamePlay/GamePlayUI/GirlJump.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"

void CountHandCardAction::OnExecute() {
    engine::Ref<LevelManager> table = levelManager;
    TableLink::StartCountHand(table.get(), agent(), [this, table] {
        // A win calls back at once, while the waste cards still slide away.
        TableLink::StartPlayEndAnimation(table.get(), agent(), true, [this] { EndAction(); });
        if (GirlJump* girl = TableLink::Girl(table.get())) girl->StartRoutine(girl->StarGross());
    });
}
