/*
 * Drives an input field with simulated clicks, text and keys, and checks focus, editing and the
 * end of an edit. The fixture puts the field on a canvas with a label child that shows its text,
 * and its end-edit listener appends each finished text to a vector. The tests call Step() after
 * each simulated input and before they look at the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class InputFieldTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create<RectTransform>("Name", canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(Vector2(400, 80));
        go->AddComponent<Image>();
        field = go->AddComponent<InputField>();
        GameObject* label = GameObject::Create<RectTransform>("Text", go->transform());
        auto* text = label->AddComponent<Text>();
        // The label lies over the field, so it is taken out of raycasts to let the click hit the
        // field's own Image.
        text->raycastTarget = false;
        field->SetTextComponent(text);
        field->characterLimit = 5;
        field->onEndEdit.Add(go, [this](std::string s) { ended.push_back(s); });
        Step();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsReturnEnds) {
    Input::SimulateText("ignored");  // not focused yet
    Step();
    EXPECT_EQ(field->text(), "");
    Input::SimulateClick(Vector2(640, 360));
    Step();
    ASSERT_TRUE(field->isFocused());
    Input::SimulateText("héllo!");  // six characters, the limit is five
    Step();
    // The limit counts characters, not bytes: "héllo" is six bytes in UTF-8 but five characters,
    // so just the "!" is dropped.
    EXPECT_EQ(field->text(), "héllo");
    Input::SimulateKeyPress(KeyCode::Backspace);
    Step();
    EXPECT_EQ(field->text(), "héll");
    Step();
    Input::SimulateKeyPress(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"héll"});
}

TEST_F(InputFieldTest, ClickElsewhereEndsTheEdit) {
    Input::SimulateClick(Vector2(640, 360));
    Step();
    Input::SimulateText("ab");
    Step();
    // Far outside the field, which is centred on the screen.
    Input::SimulateClick(Vector2(20, 20));
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
}

}  // namespace
