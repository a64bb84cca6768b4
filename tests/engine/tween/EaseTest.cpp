/*
 * Checks the easing curves as plain functions of t, without an engine. A table pins single values
 * of chosen curves, and a second test walks the curve families to check their end points and
 * symmetry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using eng::tw::Ease;
using eng::tw::Evaluate;

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // For example, InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. The last two rows show that t is
    // clamped to 0..1: 1.7 gives 1 and -0.5 gives 0.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::Default, 0.5f, 0.75f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InSine, 0.5f, 0.2928932f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::Linear, 1.7f, 1.f},         {Ease::InQuad, -0.5f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    // Overshoot and period are honoured.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 3.f, 0.f), 0.25f * (4.f * 0.5f - 3.f), 1e-5f);
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, 0.f, 0.6f), Evaluate(Ease::OutElastic, 0.3f));
}

TEST(Ease, EveryFamilyEndsRightAndInMirrorsOut) {
    // Stepping by 3 relies on the enum listing every family as In, Out, InOut in a row. A value
    // inserted between them would pair the wrong curves.
    for (int family = static_cast<int>(Ease::InSine); family <= static_cast<int>(Ease::InBounce); family += 3) {
        Ease in = static_cast<Ease>(family), out = static_cast<Ease>(family + 1), inOut = static_cast<Ease>(family + 2);
        for (Ease e : {in, out, inOut}) {
            EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-5f) << static_cast<int>(e);
            EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-5f) << static_cast<int>(e);
        }
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-4f) << family;
        for (float t : {0.1f, 0.37f, 0.8f}) {
            // Out is In turned by half a turn about (0.5, 0.5), and InOut is its own mirror image.
            EXPECT_NEAR(Evaluate(in, t), 1.f - Evaluate(out, 1.f - t), 1e-4f) << family << " at " << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1.f - Evaluate(inOut, 1.f - t), 1e-4f) << family << " at " << t;
        }
    }
}
