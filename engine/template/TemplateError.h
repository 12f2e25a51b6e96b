#pragma once

#include <string>

namespace engine {

// One problem in a template: the file, the node's path from the template's root, the field
// ("Image.sprite", "DownloadPanel.view.title") and what is wrong. Also used as a location (no message).
struct TemplateError {
    std::string file;
    std::string node;
    std::string field;
    std::string message;

    // "file: node: field: message", leaving out empty parts.
    std::string ToString() const;
};

}  // namespace engine
