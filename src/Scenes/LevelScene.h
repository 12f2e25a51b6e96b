#pragma once

// The level scene: the camera, the card table with its deck, nodes and effects, the combo bar and
// the timer (templates "levelcamera", "leveltable", "leveltablecanvas"), and the level screen.
class LevelScene {
  public:
    // The templates made while a level runs: the dealt cards.
    static void RegisterTemplates();
    static void Build();

    // The level screen's template, built with the table when it exists.
    static constexpr const char* kScreenTemplate = "levelscreen";
};
