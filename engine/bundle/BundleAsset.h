#pragma once

#include <string>

namespace engine {

// One entry of a bundle's manifest.
struct BundleAsset {
    std::string name;  // what the game asks for, e.g. "dailypanel"
    std::string type;  // e.g. "template", "json", "text", "texture", "audio", "bytes"
    std::string file;  // entry inside the archive; empty for an asset that carries no data
};

}  // namespace engine
