#pragma once

#include <string>

namespace engine {

// Packs a folder into a bundle archive. The folder's own "manifest.json" is used when present
// (every file it lists must exist); otherwise one is written listing every file in sorted order,
// named by its path without extension, typed by its extension. Hidden files are skipped. The
// archive is written to a temporary file and renamed into place, with fixed timestamps so the
// same sources give the same bytes.
class BundlePacker {
  public:
    static bool PackFolder(const std::string& folder, const std::string& outFile, std::string* error);
};

}  // namespace engine
