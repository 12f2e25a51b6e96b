#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateError.h"

namespace engine {

// The data templates: JSON object trees listed as "template" assets in the loaded bundles, or
// kept in the built-in folder <assets>/templates/<name>.json. Each is read and checked once, on
// first use, and built as often as asked: the whole tree first, its references and bindings
// resolved, then Awake and OnEnable in hierarchy order. Templates::Instantiate reaches it for
// every name no code factory has. See engine/template/README.md for the format.
class TemplateLibrary {
  public:
    // Makes Templates::Instantiate find the data templates (done by the first class registration).
    static void Install();

    static bool Has(std::string_view name);
    // Builds the named template under `parent`. Errors are logged and, when asked, appended to
    // `errors` (those of the files it reads too); bad parts are left out of the build. Null when no
    // template has the name or its file cannot be read at all.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                                   std::vector<TemplateError>* errors = nullptr);
    // The same for JSON text the library does not keep (tests, tools); `file` labels the errors.
    static GameObject* InstantiateText(std::string_view text, const std::string& file,
                                       Transform* parent = nullptr,
                                       std::vector<TemplateError>* errors = nullptr);
    // Reads and checks the named template without building it: the errors of its own file.
    static std::vector<TemplateError> Check(std::string_view name);
    // Forgets every compiled template (Engine::Shutdown does this).
    static void ClearCache();

    // The component at a path below `root` ("Body/Title"; "" is root itself), or null.
    template <class T>
    static T* Find(GameObject* root, std::string_view path) {
        if (root == nullptr) return nullptr;
        Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
        if (t == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return t->gameObject();
        else
            return t->gameObject()->GetComponent<T>();
    }
};

}  // namespace engine
