/*
 * Compiles the JSON text of a template into a tree of nodes, components and ready-made writers.
 * Compile checks the outer object and hands "root" to a Reader, which goes down the tree: Node
 * reads a plain node or passes it to InstanceNode, and Override handles changes to an instance,
 * calling itself for nested paths. Most mistakes are reported and skipped, so one run can list
 * many of them. The methods share one CompileContext whose current place goes into messages and
 * stored `where` values, so each sets the node path again after a nested call may have moved it.
 */
#include "engine/template/TemplateCompiler.h"

#include <algorithm>
#include <optional>

#include "engine/template/CompileContext.h"
#include "engine/template/TemplateCodec.h"
#include "engine/template/TemplateRegistry.h"

namespace engine {

namespace {

using json = nlohmann::json;
using C = CompiledTemplate;

// The closest known names, to help with a typo.
std::string Suggest(const std::string& name, const std::vector<std::string>& known) {
    // Only upper and lower case are ignored: "Speed" brings up a field named "speed", while "sped"
    // brings up nothing. The first match is used, and without one the result is empty, so it can
    // be appended to a message as it is.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    for (const std::string& k : known) {
        std::string kl = k;
        std::transform(kl.begin(), kl.end(), kl.begin(), ::tolower);
        if (kl == lower) return " (did you mean \"" + k + "\"?)";
    }
    return {};
}

// Walks one template's node tree and fills the compiled structures in place. It keeps only a
// reference to the context, which must outlive it, and a count of the nodes met.
class Reader {
  public:
    explicit Reader(CompileContext& cc) : _cc(cc) {}

    int nodes() const { return _nodes; }

    void Node(const json& j, const std::string& parentPath, C::Node& out) {
        // Counted before any check, so a faulty node counts too, as do children added to an
        // instance. Nodes inside the instanced template are not counted, as it is not opened here.
        ++_nodes;
        const bool instance = j.is_object() && j.contains("instance");
        std::string name;
        if (j.is_object() && j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
        // An instance may go without a name; it then appears in messages under its template, for
        // example Root/<Door>. This label is only for the path and is not stored as the node's
        // name.
        if (instance && name.empty()) name = "<" + Text(j["instance"]) + ">";
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // The path has to be set before Where() is read, or the stored place would be that of the
        // node visited before.
        _cc.SetNode(path);
        out.where = _cc.Where();
        if (!j.is_object()) {
            _cc.Error("a node is an object, not " + template_detail::KindOf(j));
            return;
        }
        if (instance) {
            InstanceNode(j, path, out);
            return;
        }
        out.name = name;
        // A missing name is reported, but reading goes on so that faults further down show up as
        // well.
        if (!j.contains("name") || !j["name"].is_string() || name.empty()) _cc.Error("a node needs a name");
        for (const auto& [key, value] : j.items()) {
            // Components and children of an earlier key may have left the context on another node.
            _cc.SetNode(path);
            // Components and children name their own places.
            std::optional<CompileContext::Field> at;
            // The optional keeps the key as part of the place for this pass of the loop only.
            // Components and children go without it, because they would otherwise put an extra
            // step before their own names.
            if (key != "components" && key != "children") at.emplace(_cc, key);
            // The name was read above; the empty branch only keeps it from being reported as
            // unknown.
            if (key == "name") {
            } else if (key == "active") {
                if (value.is_boolean())
                    out.active = value.get<bool>();
                else
                    template_detail::WrongKind(_cc, "true or false", value);
            } else if (key == "layer") {
                // Kept for the authors: the engine has no object layers, so it changes nothing.
                if (!value.is_string()) template_detail::WrongKind(_cc, "a layer name", value);
            } else if (key == "rect" || key == "transform") {
                // Reported once, on "transform", while "rect" is still read and decides the kind.
                if (j.contains("rect") && j.contains("transform") && key == "transform") {
                    _cc.Error("a node has a rect or a transform, not both");
                    continue;
                }
                out.kind = key == "rect" ? C::Node::TransformKind::Rect : C::Node::TransformKind::Plain;
                Placement(value, key == "rect", out.placement);
            } else if (key == "components") {
                Components(value, path, out.components);
            } else if (key == "children") {
                Children(value, path, out.children);
            } else if (key == "overrides") {
                _cc.Error("overrides belong to a node with \"instance\"");
            } else {
                _cc.Error("unknown node key");
            }
        }
    }

  private:
    // Gives a readable label even for a value of the wrong kind: 5 becomes "5" and a string comes
    // without quotes.
    static std::string Text(const json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

    // Reads a node that stands for another template. Changes to that template's root and inner
    // nodes go into out.overrides, while components and children written directly on the node go
    // into `out` itself. The instanced template is recorded by name and not looked up here.
    void InstanceNode(const json& j, const std::string& path, C::Node& out) {
        _cc.SetNode(path);
        // Without a usable template name the rest of the node is not read.
        if (!j["instance"].is_string() || j["instance"].get<std::string>().empty()) {
            CompileContext::Field at(_cc, "instance");
            template_detail::WrongKind(_cc, "a template name", j["instance"]);
            return;
        }
        out.instance = j["instance"].get<std::string>();
        out.overrides.where = _cc.Where();
        // Name, active and placement written on the node itself override the instance's root too.
        json overrides = json::object();
        if (j.contains("overrides")) {
            if (j["overrides"].is_object()) {
                overrides = j["overrides"];
            } else {
                CompileContext::Field at(_cc, "overrides");
                template_detail::WrongKind(_cc, "an object", j["overrides"]);
            }
        }
        // Folds the node's own keys into the overrides, so Override checks both in one place. A
        // name "Exit" on the node with overrides {"active": false} becomes {"active": false,
        // "name": "Exit"}. A key given in both is reported and the one in the overrides stays.
        for (const char* key : {"name", "active", "rect", "transform"}) {
            if (!j.contains(key)) continue;
            if (overrides.contains(key)) {
                CompileContext::Field at(_cc, key);
                _cc.Error("set both on the node and in its overrides");
                continue;
            }
            overrides[key] = j[key];
        }
        // Runs even with an empty object, so out.overrides gets its place in the file either way.
        Override(overrides, path, out.overrides);
        for (const auto& [key, value] : j.items()) {
            _cc.SetNode(path);
            if (key == "components") {
                Components(value, path, out.components);
            } else if (key == "children") {
                // These children are added to the instance; changes to nodes it already has belong
                // under "nodes" in the overrides.
                Children(value, path, out.children);
            } else if (key != "instance" && key != "overrides" && key != "name" && key != "active" &&
                       key != "rect" && key != "transform") {
                CompileContext::Field at(_cc, key);
                _cc.Error("unknown key of an instance node");
            }
        }
    }

    // Reads the changes for one node of an instance. Only the keys present touch `out`, so the
    // others keep the values it came with. Nested entries under "nodes" build a tree of overrides.
    void Override(const json& j, const std::string& path, C::Override& out) {
        _cc.SetNode(path);
        out.where = _cc.Where();
        for (const auto& [key, value] : j.items()) {
            _cc.SetNode(path);
            std::optional<CompileContext::Field> at;
            if (key != "nodes" && key != "children") at.emplace(_cc, key);
            if (key == "name") {
                if (value.is_string() && !value.get<std::string>().empty())
                    out.name = value.get<std::string>();
                else
                    template_detail::WrongKind(_cc, "a name", value);
            } else if (key == "active") {
                if (value.is_boolean())
                    out.active = value.get<bool>();
                else
                    template_detail::WrongKind(_cc, "true or false", value);
            } else if (key == "rect" || key == "transform") {
                Placement(value, key == "rect", out.placement);
            } else if (key == "components") {
                // Here components are an object keyed by type name, such as {"Light": {"range":
                // 5}}, unlike the list a node uses, so a type can be named once per override.
                if (!value.is_object()) {
                    template_detail::WrongKind(_cc, "an object of component types", value);
                    continue;
                }
                for (const auto& [type, fields] : value.items()) {
                    CompileContext::Field typeAt(_cc, type);
                    C::Component c;
                    c.type = TemplateRegistry::Find(type);
                    c.where = _cc.Where();
                    // Only an unknown type is refused. A type without `add`, which Components
                    // turns away, is accepted here.
                    if (c.type == nullptr) {
                        _cc.Error("unknown type");
                        continue;
                    }
                    if (!fields.is_object()) {
                        template_detail::WrongKind(_cc, "an object of fields", fields);
                        continue;
                    }
                    ComponentFields(*c.type, fields, c);
                    out.components.push_back(std::move(c));
                }
            } else if (key == "nodes") {
                if (!value.is_object()) {
                    CompileContext::Field nodesAt(_cc, key);
                    template_detail::WrongKind(_cc, "an object of paths", value);
                    continue;
                }
                for (const auto& [sub, change] : value.items()) {
                    _cc.SetNode(path + "/" + sub);
                    if (!change.is_object()) {
                        template_detail::WrongKind(_cc, "an object", change);
                        continue;
                    }
                    // A fresh override is filled by the same method and moved in afterwards. Its
                    // path is the key as written, relative to the override around it:
                    // "Panel/Title" under the root stays "Panel/Title", while messages show the
                    // full path.
                    C::Override o;
                    Override(change, path + "/" + sub, o);
                    o.path = sub;
                    out.nodes.push_back(std::move(o));
                }
            } else if (key == "children") {
                Children(value, path, out.children);
            } else {
                _cc.Error("unknown key of overrides");
            }
        }
    }

    void Children(const json& value, const std::string& path, std::vector<C::Node>& out) {
        if (!value.is_array()) {
            template_detail::WrongKind(_cc, "a list of nodes", value);
            return;
        }
        for (const json& child : value) {
            // The slot is made first and filled in place, so a faulty child still leaves an entry.
            // The reference stays valid, since the recursion adds only to the child's own lists
            // and not to this one.
            out.emplace_back();
            Node(child, path, out.back());
        }
        // Puts the place back on the parent, because the last child left it on itself or deeper.
        _cc.SetNode(path);
    }

    void Components(const json& value, const std::string& path, std::vector<C::Component>& out) {
        if (!value.is_array()) {
            template_detail::WrongKind(_cc, "a list of components", value);
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            _cc.SetNode(path);
            const json& c = value[i];
            // Without a readable type the place is the index, so the third entry is reported as
            // [2]. The check below stops such an entry before this label could be looked up as a
            // type.
            const std::string typeName = c.is_object() && c.contains("type") && c["type"].is_string()
                                             ? c["type"].get<std::string>()
                                             : "[" + std::to_string(i) + "]";
            CompileContext::Field at(_cc, typeName);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                _cc.Error("a component is an object with a \"type\"");
                continue;
            }
            C::Component compiled;
            compiled.type = TemplateRegistry::Find(typeName);
            compiled.where = _cc.Where();
            if (compiled.type == nullptr) {
                _cc.Error("unknown type");
                continue;
            }
            // An empty `add` means that the type cannot be created, though its fields may be
            // registered for derived classes to use.
            if (!compiled.type->add) {
                _cc.Error("cannot be added by itself (a base class)");
                continue;
            }
            ComponentFields(*compiled.type, c, compiled);
            out.push_back(std::move(compiled));
        }
    }

    // Shared by components on a node and by component overrides. It compiles the fields into
    // writers and leaves them in `out` in the order they have to run.
    void ComponentFields(const TemplateType& type, const json& j, C::Component& out) {
        std::vector<std::pair<int, TemplateWriter>> writers;
        for (const auto& [key, value] : j.items()) {
            // "type" and "enabled" are taken before the field lookup, so a registered field with
            // either name cannot be reached from a template.
            if (key == "type") continue;
            CompileContext::Field at(_cc, key);
            if (key == "enabled") {
                if (value.is_boolean())
                    out.enabled = value.get<bool>();
                else
                    template_detail::WrongKind(_cc, "true or false", value);
                continue;
            }
            const TemplateRegistry::FieldFound found = TemplateRegistry::FindField(type, key);
            if (found.field == nullptr) {
                _cc.Error("unknown field of " + type.name + Suggest(key, TemplateRegistry::FieldNames(type)));
                continue;
            }
            TemplateWriter w;
            if (!found.field->compile(value, _cc, w)) continue;
            // The writer gets the address of the component's own type, and `up` turns it into that
            // of the class which registered the field.
            writers.emplace_back(found.field->order, [up = found.upcast, w = std::move(w)](
                                                         void* self, ApplyContext& ac) { w(up(self), ac); });
        }
        // Registered order decides, as for records, so the order of keys in the JSON does not
        // change the result. The numbers are dropped afterwards and only the sequence is kept.
        std::stable_sort(writers.begin(), writers.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [order, w] : writers)
            out.writers.push_back(std::move(w));
    }

    // Fills only the parts that are written in the JSON and leaves the others in `p` alone, which
    // lets an override change the position without touching the scale. `rect` also admits the
    // anchor, pivot, size and offset keys.
    void Placement(const json& j, bool rect, C::Placement& p) {
        if (!j.is_object()) {
            template_detail::WrongKind(_cc, "an object", j);
            return;
        }
        for (const auto& [key, value] : j.items()) {
            CompileContext::Field at(_cc, key);
            // Zeroed again for each key, so a position [1, 2] gets z 0 and not a number left from
            // the key before.
            float f[3] = {0, 0, 0};
            if (key == "pos") {
                if (template_detail::ReadFloats(value, 2, 3, f))
                    p.pos = Vector3(f[0], f[1], f[2]);
                else
                    template_detail::WrongKind(_cc, "[x, y] or [x, y, z]", value);
            } else if (key == "rot") {
                if (value.is_number())
                    p.rot = Vector3(0, 0, value.get<float>());
                else if (template_detail::ReadFloats(value, 3, 3, f))
                    p.rot = Vector3(f[0], f[1], f[2]);
                else
                    template_detail::WrongKind(_cc, "degrees about z or [x, y, z]", value);
            } else if (key == "scale") {
                // Depth defaults to 1 for a scale: [2, 3] gives (2, 3, 1), where a zero would
                // flatten the object. A single 2 gives (2, 2, 2).
                f[2] = 1;
                if (value.is_number())
                    p.scale = Vector3(value.get<float>(), value.get<float>(), value.get<float>());
                else if (template_detail::ReadFloats(value, 2, 3, f))
                    p.scale = Vector3(f[0], f[1], f[2]);
                else
                    template_detail::WrongKind(_cc, "a number, [x, y] or [x, y, z]", value);
            } else if (rect && (key == "anchorMin" || key == "anchorMax" || key == "pivot" || key == "size" ||
                                key == "offsetMin" || key == "offsetMax")) {
                // All six keys take exactly two numbers, so they share one check, and the tests
                // after it only choose the member.
                if (!template_detail::ReadFloats(value, 2, 2, f)) {
                    template_detail::WrongKind(_cc, "[x, y]", value);
                    continue;
                }
                const Vector2 v(f[0], f[1]);
                if (key == "anchorMin") p.anchorMin = v;
                if (key == "anchorMax") p.anchorMax = v;
                if (key == "pivot") p.pivot = v;
                if (key == "size") p.size = v;
                if (key == "offsetMin") p.offsetMin = v;
                if (key == "offsetMax") p.offsetMax = v;
            } else {
                _cc.Error(rect ? "unknown key of a rect" : "unknown key of a transform");
            }
        }
    }

    CompileContext& _cc;
    int _nodes = 0;
};

}  // namespace

// The result is never null, even for unreadable text; callers have to look at its errors to know
// whether it is complete. An empty expectedName means that the template's own name is used.
std::shared_ptr<CompiledTemplate> TemplateCompiler::Compile(std::string_view text, const std::string& file,
                                                            const std::string& expectedName) {
    auto out = std::make_shared<CompiledTemplate>();
    out->file = file;
    out->name = expectedName;
    CompileContext cc(file, out->errors);
    // The arguments turn exceptions off and allow comments in the JSON, so a syntax error comes
    // back as a discarded value, tested next.
    const json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) {
        cc.Error("not readable as JSON");
        return out;
    }
    if (!doc.is_object()) {
        cc.Error("a template is an object with \"template\" and \"root\"");
        return out;
    }
    for (const auto& [key, value] : doc.items()) {
        CompileContext::Field at(cc, key);
        if (key == "template") {
            if (!value.is_string()) {
                template_detail::WrongKind(cc, "a name", value);
            } else if (!expectedName.empty() && value.get<std::string>() != expectedName) {
                // The expected name is kept when the two differ, so the template is still found
                // under the name it is listed by.
                cc.Error("names \"" + value.get<std::string>() + "\" but is listed as \"" + expectedName +
                         "\"");
            } else if (expectedName.empty()) {
                out->name = value.get<std::string>();
            }
        } else if (key != "root") {
            cc.Error("unknown key of a template");
        }
    }
    // Checked outside the loop, because a missing key would never come up there. Node count and
    // asset uses are not filled in on this early return.
    if (!doc.contains("root") || !doc["root"].is_object()) {
        CompileContext::Field at(cc, "root");
        cc.Error("a template needs a root node");
        return out;
    }
    Reader reader(cc);
    // The empty parent path makes the root's own name the first part of each path below it.
    reader.Node(doc["root"], {}, out->root);
    out->nodeCount = reader.nodes();
    // Taken after the tree has been read, because assets are looked up through cc while fields
    // compile.
    out->assetUses = cc.TakeAssetUses();
    return out;
}

}  // namespace engine
