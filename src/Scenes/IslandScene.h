#pragma once

// The "island" scene: the island template (the map, its camera and the island's UI) with the
// controller, the builder and the button manager on it.
class IslandScene {
  public:
    static constexpr const char* TemplateName = "island";
    static void Build();
};
