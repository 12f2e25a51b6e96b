#pragma once

#include <string>

// Development view (--template NAME): one template alone on a neutral backdrop, with the panels in
// it shown, so any window can be looked at (and screenshot) without playing up to it.
class TemplatePreview {
  public:
    // NAME, or NAME/PATH to show only the panel at PATH inside it (one window of several).
    // False, with the reason logged, when no template has the name.
    static bool Open(const std::string& spec);
};
