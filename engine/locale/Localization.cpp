#include "engine/locale/Localization.h"

namespace engine {

std::string Localization::Get(std::string_view term) {
    return std::string(term);
}

}  // namespace engine
