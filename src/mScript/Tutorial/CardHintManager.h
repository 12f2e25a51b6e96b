#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/Tutorial/CardHint.h"

// The hint visuals of the table: dark marks on cards that cannot be played, glows or pointing hands
// on the playable ones in tutorials, an arrow at the stock, a circle, a mark on the waste and one
// pointer for buttons. Hints are pooled: switching off only hides and resets them.
class CardHintManager : public engine::Component {
  public:
    std::vector<engine::Ref<CardHint>> handCardHints;
    std::vector<engine::Ref<CardHint>> GreenCardHints;
    std::vector<engine::Ref<CardHint>> blackHints;
    std::string blackHintsPfb;
    std::map<engine::Ref<engine::Transform>, engine::Ref<CardHint>> blackHintsDic;
    engine::Ref<CardHint> YellowCardHint;
    engine::Ref<CardHint> itemHint;
    engine::Ref<engine::GameObject> Arrow;
    engine::Ref<CardHint> cricle;
    int Sema = 0;
    bool _on = false;
    bool first = true;
    bool IsTutorial = false;

    void InitYellowCardParent(engine::Transform* stackTransform);
    void CreateGreenCardHint(engine::Transform* parent);
    void CreateArrowHint(engine::Transform* parent);
    void CreateBlackHint(engine::Transform* parent);
    void HideBlackHint(engine::Transform* parent);
    void CreatCricleHint(engine::Transform* parent);
    void CreateYellowCardHint();
    void ToggleItemHint(engine::Transform* parent, bool onoff);
    void DeleteItemHint();
    void TurnOffAllHint(bool gameEnd);
    void ToggleOnoff(bool onOff) { _on = onOff; }

    CardHint* GetGreenCardHint() { return FromPool(GreenCardHints); }
    CardHint* GetHandCardHints() { return FromPool(handCardHints); }

  protected:
    void Awake() override;

  private:
    CardHint* FromPool(std::vector<engine::Ref<CardHint>>& pool);
    CardHint* Copy(const CardHint& of);
    void Place(CardHint& hint, engine::Transform* parent, float nearZ);
    static void Off(CardHint* hint);
};
