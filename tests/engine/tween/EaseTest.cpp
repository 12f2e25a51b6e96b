/*
 * These tests pin down the numeric contract of two ways to shape a tween: the fixed set of ease
 * functions behind EvaluateEase, and the keyed AnimationCurve. The ease tests sweep a shared table
 * for endpoint rules, then check single values and overshoot. The curve test builds its curves
 * separately and checks interpolation, clamping, key order and stepped segments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

// This list is kept by hand, so a new shape gets the endpoint checks below only once it is added
// here.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryShapeStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Continuous near the ends: no shape jumps at the pinned endpoints.
        EXPECT_NEAR(EvaluateEase(e, 1e-4f), 0.0f, 0.02f);
        // The tolerance has to admit the circular eases, which are vertical at one end: OutCirc at
        // 1e-4 is already sqrt(2e-4), about 0.014.
        EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-4f), 1.0f, 0.02f);
        // Out of range times clamp rather than extrapolate.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values follow from the usual formulas, for example InExpo at 0.5 is 2^(10 * (0.5 -
    // 1)) = 2^-5 = 0.03125. InOutCubic is sampled at 0.25 because a symmetric shape gives 0.5 at
    // its midpoint whatever its power.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, DefaultIsOutQuadAndBackShapesOvershoot) {
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
    float most = 0.0f;
    float least = 1.0f;
    // Samples run from 0.01 to 0.99, so the extremes must come from inside the curve, not from the
    // pinned endpoints.
    for (int i = 1; i < 100; ++i) {
        most = std::max(most, EvaluateEase(Ease::OutBack, i / 100.0f));
        least = std::min(least, EvaluateEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(most, 1.05f);
    EXPECT_LT(least, -0.05f);
}

TEST(AnimationCurve, HermiteThroughKeysAndHeldOutsideThem) {
    AnimationCurve flat = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // With both tangents zero the Hermite form is 3t^2 - 2t^3, which gives 0.028 at 0.1.
    EXPECT_LT(flat.Evaluate(0.1f), 0.1f);  // zero tangents start slowly
    EXPECT_FLOAT_EQ(flat.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(2.0f), 1.0f);

    // The arguments are start time, start value, end time, end value. The slope is (6 - 2) / 2 =
    // 2, so time 0.5 gives 2 + 0.5 * 2 = 3.
    AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 5.0f);

    // Keys added out of order are kept sorted; each key is hit exactly.
    AnimationCurve bump;
    bump.AddKey(1.0f, 0.0f);
    bump.AddKey(0.0f, 0.0f);
    // AddKey returns the index in sorted order: 0.5 lands between 0 and 1, hence 1 although it was
    // added third.
    EXPECT_EQ(bump.AddKey(0.5f, 2.0f), 1);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 2.0f);
    EXPECT_GT(bump.Evaluate(0.25f), 0.0f);
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.0f);

    // An infinite tangent holds the value until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, inf, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.0f);
    // The step happens exactly at the later key's time, which already yields that key's value.
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);

    // A curve without keys evaluates to zero.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

}  // namespace
}  // namespace engine
