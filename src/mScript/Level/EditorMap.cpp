/*
 * Places the children of Levels by mouse clicks and turns their positions into text and back.
 * Update advances index with each placed child, Positions writes the children before index, and
 * Order reads the same format from text. Child 0 is left alone as long as index starts at 1.
 */
#include "mScript/Level/EditorMap.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"

namespace {

std::string VectorText(const engine::Vector3& v) {
    char buf[96];
    // Two decimals are kept, so positions read back by Order are rounded to 0.01.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace

void EditorMap::Update() {
    if (!isWorking || !Levels || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Transform* levels = Levels->transform();
    // With four children and index 1, three clicks place children 1 to 3, and from the fourth
    // click on the positions are logged.
    if (index < levels->childCount()) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vector3 p = engine::Input::mousePosition();
        if (cam) p = cam->ScreenToWorldPoint(p);
        p.z += 200.0f;
        levels->GetChild(index)->SetPosition(p);
        ++index;
        return;
    }
    engine::Log::Info(Positions());
}

std::string EditorMap::Positions() const {
    std::string out;
    if (!Levels) return out;
    engine::Transform* levels = Levels->transform();
    for (int k = 1; k < index && k < levels->childCount(); ++k)
        out += VectorText(levels->GetChild(k)->position()) + "/";
    return out;
}

void EditorMap::Order() {
    if (!Levels) return;
    engine::Transform* levels = Levels->transform();
    std::stringstream entries(text);
    std::string entry;
    // Entry k belongs to child k + 1. In "(1, 2, 0)//(3, 4, 0)" the first entry moves child 1, the
    // empty one leaves child 2 in place and the last moves child 3.
    int k = 0;
    while (std::getline(entries, entry, '/')) {
        std::string clean;
        for (char c : entry)
            if (c != '(' && c != ')') clean += c;
        std::vector<float> n;
        std::stringstream parts(clean);
        std::string part;
        while (std::getline(parts, part, ',')) {
            char* endp = nullptr;
            // strtof skips the space after a comma. A part without a number is dropped, so the
            // entry then fails the test for three values and moves nothing.
            const float v = std::strtof(part.c_str(), &endp);
            if (endp != part.c_str()) n.push_back(v);
        }
        // An empty entry still takes its place in the count.
        if (n.size() == 3 && k + 1 < levels->childCount())
            levels->GetChild(k + 1)->SetPosition({n[0], n[1], n[2]});
        ++k;
    }
}

VI_TEMPLATE_COMPONENT(EditorMap, f.Field("isWorking", &EditorMap::isWorking);
                      f.Ref("Levels", &EditorMap::Levels); f.Field("index", &EditorMap::index);
                      f.Field("text", &EditorMap::text); f.Method("Order", &EditorMap::Order););
