#pragma once

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "tests/support/Harness.h"

namespace engine::test {

// The shared headless harness (1/64 s steps) with a couple of shorthands for tween tests.
class TweenTest : public EngineTest {
  protected:
    static void Frames(int n) { StepFrames(n); }
    static Transform* NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

}  // namespace engine::test
