#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/BundleAsset.h"

namespace engine {

// The "manifest.json" at the root of every bundle archive:
//
//   {"assets": [{"name": "dailypanel", "type": "template", "file": "dailypanel.json"},
//               {"name": "bg1", "type": "texture", "file": "bg1.png"},
//               {"name": "worldmanager", "type": "template"}]}
//
// Assets keep the listed order. Names are unique and non-empty; "type" defaults to "bytes";
// "file" is optional. Other keys are ignored.
class BundleManifest {
  public:
    static constexpr const char* FileName = "manifest.json";

    // False with a reason in error when the text is not a valid manifest.
    static bool Parse(std::string_view text, std::vector<BundleAsset>& out, std::string* error);
    static std::string Write(const std::vector<BundleAsset>& assets);
    // The type the packer gives a file without a manifest, from its extension.
    static std::string TypeForFile(std::string_view file);
};

}  // namespace engine
