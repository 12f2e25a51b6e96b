/*
 * Raises a counter by a random step each frame, stops it at 70000 and shows it with a comma.
 */
#include "mScript/Level/Test/ScriptForTest.h"

#include <algorithm>

#include "engine/template/TemplateFields.h"
#include "engine/util/Random.h"

VI_TEMPLATE_COMPONENT(ScriptForTest, f.Ref("t", &ScriptForTest::t); f.Field("i", &ScriptForTest::i););

// 700 stays as it is and 70000 becomes 70,000. Only one comma is ever put in, which is enough up
// to 999,999.
std::string ScriptForTest::Show(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() > 3) digits.insert(digits.size() - 3, ",");
    return digits;
}

void ScriptForTest::Start() {
    if (engine::Text* label = t.get()) label->SetText("700");
}

void ScriptForTest::Update() {
    // The cap is applied after the step, so the last step lands on 70000 exactly.
    i = std::min(i + engine::Random::Range(1, 100), 70000);
    if (engine::Text* label = t.get()) label->SetText(Show(i));
}
