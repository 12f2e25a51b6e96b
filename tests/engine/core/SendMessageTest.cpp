/*
 * Checks that a text message addressed by object name and method name is queued when sent and
 * delivered during the next step. SetUp binds method names to member functions for each component
 * type; a test then sends, steps, and reads what the receivers collected in their lists. A message
 * whose object or method cannot be found leaves a warning and reaches nobody.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SendMessage.h"
#include "tests/support/Harness.h"

namespace {

class Receiver : public engine::Component {
  public:
    // Both handlers append here under different prefixes, so one list shows which was called and
    // in what order.
    std::vector<std::string> got;
    void OnConfigLoad(const std::string& text) { got.push_back("load:" + text); }
    void OnConfigFailure(const std::string& text) { got.push_back("fail:" + text); }
};

class SecondReceiver : public engine::Component {
  public:
    std::vector<std::string> got;
    void OnConfigLoad(const std::string& text) { got.push_back(text); }
};

class SendMessageTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Messages::Register<Receiver>("OnConfigLoad", &Receiver::OnConfigLoad);
        engine::Messages::Register<Receiver>("OnConfigFailure", &Receiver::OnConfigFailure);
        // Bindings are kept per type: SecondReceiver answers OnConfigLoad but not OnConfigFailure.
        engine::Messages::Register<SecondReceiver>("OnConfigLoad", &SecondReceiver::OnConfigLoad);
    }
};

TEST_F(SendMessageTest, ArrivesOnTheGameLoopAtEveryComponentThatAnswersTheMethod) {
    auto* go = engine::GameObject::Create("UpdateChecker");
    auto* first = go->AddComponent<Receiver>();
    auto* second = go->AddComponent<SecondReceiver>();
    std::thread native([] {
        engine::Messages::Send("UpdateChecker", "OnConfigLoad", "{}");
        engine::Messages::Send("UpdateChecker", "OnConfigFailure", "timeout");
    });
    // Joining first guarantees that both messages are queued before the checks, so the empty list
    // below does not depend on thread timing.
    native.join();
    // Never inside the send: only at the frame's step, in the order sent.
    EXPECT_TRUE(first->got.empty());
    Step();
    EXPECT_EQ(first->got, (std::vector<std::string>{"load:{}", "fail:timeout"}));
    EXPECT_EQ(second->got, (std::vector<std::string>{"{}"}));
    EXPECT_EQ(engine::Messages::Pending(), 0u);
}

TEST_F(SendMessageTest, UnknownObjectOrMethodIsLoggedAndDropped) {
    auto* go = engine::GameObject::Create("UpdateChecker");
    auto* receiver = go->AddComponent<Receiver>();
    engine::Messages::Send("Nobody", "OnConfigLoad", "x");
    engine::Messages::Send("UpdateChecker", "OnSomethingElse", "y");
    Step();
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no object named 'Nobody'"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "has no method OnSomethingElse"));
}

}  // namespace
