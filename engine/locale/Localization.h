#pragma once

#include <string>
#include <string_view>

namespace engine {

// Every text shown to the player goes through here. Without translation tables a term stands for
// itself.
class Localization {
  public:
    static std::string Get(std::string_view term);
};

}  // namespace engine
