#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/template/CompileContext.h"
#include "engine/template/TemplateError.h"
#include "engine/template/TemplateType.h"

namespace engine {

// A template read and checked once, ready to be built any number of times.
struct CompiledTemplate {
    // A component with its field writers in the order they run.
    struct Component {
        const TemplateType* type = nullptr;
        std::optional<bool> enabled;
        std::vector<TemplateWriter> writers;
        TemplateError where;
    };
    // Transform values; only what the data gives is set.
    struct Placement {
        std::optional<Vector2> anchorMin, anchorMax, pivot, size, offsetMin, offsetMax;
        std::optional<Vector3> pos, rot, scale;
        bool rectOnly() const { return anchorMin || anchorMax || pivot || size || offsetMin || offsetMax; }
    };
    struct Node;
    // Changes an instance makes to the root of the template it instances, or (by path) below it.
    struct Override {
        std::string path;  // empty: the instance's root
        std::optional<std::string> name;
        std::optional<bool> active;
        Placement placement;
        // Fields written on the first component of each type.
        std::vector<Component> components;
        std::vector<Override> nodes;
        // Built under the node, after the changes.
        std::vector<Node> children;
        TemplateError where;
    };
    struct Node {
        enum class TransformKind { Inherit, Rect, Plain };
        std::string name;
        bool active = true;
        TransformKind kind = TransformKind::Inherit;
        Placement placement;
        std::vector<Component> components;
        std::vector<Node> children;
        // Set for a node that instances another template.
        std::string instance;
        Override overrides;
        TemplateError where;
    };

    std::string name;
    std::string file;
    Node root;
    std::vector<TemplateError> errors;
    int nodeCount = 0;
    // The sprites, sounds and clips the writers hold, as they were found.
    std::vector<CompileContext::AssetUse> assetUses;
};

}  // namespace engine
