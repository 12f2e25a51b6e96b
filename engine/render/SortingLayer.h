#pragma once

#include <string>
#include <vector>

namespace engine {

// Named sorting layers, drawn in the order defined. A name never defined sorts after all defined
// ones (in the order first seen) and is warned about once.
class SortingLayer {
  public:
    static int GetLayerValueFromName(const std::string& name);
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& layers();
    static void Reset();
};

}  // namespace engine
