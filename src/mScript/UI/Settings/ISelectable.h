#pragma once

// Something the player picks one of.
class ISelectable {
  public:
    virtual ~ISelectable() = default;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};
