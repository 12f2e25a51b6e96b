/*
 * Joins the non-empty parts with ": ", so file "a.json" and message "bad" give "a.json: bad".
 */
#include "engine/template/TemplateError.h"

namespace engine {

std::string TemplateError::ToString() const {
    std::string out;
    for (const std::string* part : {&file, &node, &field, &message}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}

}  // namespace engine
