/*
 * Turns layer names into sort values by their position in one process-wide list. Lookups may
 * extend that list, while Define and Reset replace it, so a value obtained earlier may no longer
 * match its name.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Redraw.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
const std::vector<std::string> kDefaults{"Background", "Default", "Foreground", "UI"};
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = kDefaults;
    return layers;
}
}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& layers = Layers();
    const std::string& key = name.empty() ? std::string("Default") : name;
    auto it = std::find(layers.begin(), layers.end(), key);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    Log::Warning("Sorting layer \"" + key + "\" is not defined; it sorts above the defined layers");
    // Appending makes the next lookup succeed quietly: after the four defaults, the first unknown
    // name gets 4.
    layers.push_back(key);
    return static_cast<int>(layers.size()) - 1;
}

void SortingLayer::Define(const std::vector<std::string>& names) {
    Layers() = names;
    Redraw::Request();
}

const std::vector<std::string>& SortingLayer::layers() {
    return Layers();
}

void SortingLayer::Reset() {
    Layers() = kDefaults;
    Redraw::Request();
}

}  // namespace engine
