#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/template/CompiledTemplate.h"

namespace engine {

// Reads a template file's JSON into a CompiledTemplate, checking every node, component and field.
// Bad parts are reported (in the result's errors) and left out; the rest still builds.
class TemplateCompiler {
  public:
    // `file` labels the errors; `expectedName` (when given) is the name the template is listed under.
    static std::shared_ptr<CompiledTemplate> Compile(std::string_view text, const std::string& file,
                                                     const std::string& expectedName = {});
};

}  // namespace engine
