#pragma once

#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "mScript/Card/Card.h"
#include "mScript/GamePlay/MainGamePlay/ComboDot.h"
#include "mScript/GamePlay/MainGamePlay/TargetCard.h"
#include "mScript/GamePlay/MainGamePlay/needInfo.h"

class ComboMarker;
class PlayerMoneyManager;

// The target sequence of master levels: a row of dots, each asking for a suit, a colour or a number
// on the waste, in order. Completing it pays half the level cost once and is the third star.
class MasterCombo : public engine::Component {
  public:
    enum class ImageToNum { start = 0, _redDot, _blackDot, spade, club, diamond, heart, _CardNum, end };

    std::vector<engine::Ref<ComboDot>> comboDots;
    engine::Ref<ComboMarker> StarMarker;
    engine::Ref<engine::Animation> animation;
    int type = 1;
    int AllLength = 0;
    int StartLength = 0;
    int CurrentLength = 0;
    std::vector<TargetCard> TargetList;
    std::vector<int> ImageList;
    std::shared_ptr<std::vector<int>> parameters = std::make_shared<std::vector<int>>();
    int RefreshTime = 0;
    bool needRefresh = false;
    bool needChangeImageList = false;
    bool isComplete = false;
    bool isFirstCard = true;
    engine::Ref<Card> CurrentCard;
    std::stack<needInfo> UndoStack;
    int TotalMoneyCount = 0;
    int Counter = 0;
    engine::Ref<PlayerMoneyManager> _playerMoneyManagerRef;
    engine::Ref<engine::GameObject> CHALLENGE;
    engine::Ref<engine::RectTransform> Pos;

    // The lengths by the level index's last digit.
    static constexpr int kAllLength[10] = {6, 3, 3, 4, 3, 4, 4, 4, 5, 5};
    static constexpr int kStartLength[10] = {2, 5, 5, 4, 5, 4, 4, 4, 3, 3};

    void RandomModel(int Cost, int Levelindex);
    // `forceType` 1..6 picks the kind (tests); 0 draws it.
    void RandomModel(int Cost, int Levelindex, int forceType);
    void RefreshSequence();
    bool CheckCard(Card* card) const;
    void AddCombo(bool isWild);
    void ClearCombo();
    void SetFirstCard(Card* card);
    void ChangeCurrentHandCard(Card* card, int fromWhere);
    void FlipFromStockClear();
    void UndoCombo();
    void PlayEffect();
    void PushStack();
    void SetImageByImageList();

    // The text of a number dot: A, 2..10, J, Q, K.
    static std::string NumText(int num);
    // 1..13 wrapped, so King and Ace are neighbours.
    static int Wrap(int num);
    // The dot showing target i of the sequence.
    ComboDot* DotOfTarget(int i) const;

  protected:
    void Awake() override;

  private:
    void LayOut();
    void ShowCardSuit(int position, Card* card);
};
