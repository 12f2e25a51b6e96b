#pragma once

#include "engine/core/Component.h"
#include "platform/store/ProductCatalog.h"
#include "platform/store/StoreTypes.h"

// The store's purchase listener: takes the paid orders no store-purchase button takes (an order
// confirmed after its window was gone, or during a quit) and grants them from the product's item
// bundle, at start and at the next store window.
class ConsumeProduct : public engine::Component {
  public:
    platform::ProductCatalog defaultCatlog;

    void OnSuccess(const platform::Product& product);

    static constexpr float kPopupWait = 2.0f;

  protected:
    void Start() override;

  private:
    engine::Routine DeliverAtStart();
};
