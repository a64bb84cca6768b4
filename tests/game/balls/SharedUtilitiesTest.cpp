/*
 * Checks small helpers used across the game: vector angles and lengths, integer lists in text,
 * random picks and shuffles, and the layer predicates and masks. Most checks compare a direct call
 * with a fixed value. The layer test needs more: a loaded layer table and an engine with one
 * entity, whose layer is switched between checks. Random results are tested by range, contents or
 * loose frequency, because no seed is set here.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "game/balls/ArrayExtensions.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/CommonUtils.h"
#include "game/balls/GameUtils.h"
#include "game/data/CommaList.h"
#include "game/balls/LayersUtil.h"
#include "game/balls/Physics2DUtils.h"
#include "game/balls/Vector2Extension.h"

using namespace game;
using eng::Vec2;

TEST(Vector2ExtensionTest, AnglesAndLengths) {
    // With one argument the angle runs counterclockwise from +x and does not go negative here:
    // straight down gives 270, not -90.
    EXPECT_NEAR(Vector2Extension::Angle(Vec2{0, -1}), 270.f, 1e-4f);
    EXPECT_NEAR(Vector2Extension::Angle(Vec2{-1, 0}), 180.f, 1e-4f);
    // With two arguments the angle is signed from the first vector to the second, so swapping them
    // turns 90 into -90.
    EXPECT_NEAR(Vector2Extension::Angle(Vec2{1, 0}, Vec2{0, 1}), 90.f, 1e-4f);
    EXPECT_NEAR(Vector2Extension::Angle(Vec2{0, 1}, Vec2{1, 0}), -90.f, 1e-4f);
    // The length of (3, 4) is 5, so asking for 10 doubles both parts.
    Vec2 v = Vector2Extension::SetLength({3, 4}, 10);
    EXPECT_NEAR(v.x, 6.f, 1e-4f);
    EXPECT_NEAR(v.y, 8.f, 1e-4f);
    // A zero vector has no direction to stretch, so it must come back as zero instead of dividing
    // by its length.
    EXPECT_EQ(Vector2Extension::SetLength({0, 0}, 10), (Vec2{0, 0}));
    Vec2 r = Vector2Extension::RotateRad({1, 0}, eng::Pi / 2);
    EXPECT_NEAR(r.x, 0.f, 1e-5f);
    EXPECT_NEAR(r.y, 1.f, 1e-5f);
    // The angle is in degrees, unlike RotateRad, and the length of 2 is kept.
    Vec2 a = Vector2Extension::SetAngle({0, 2}, 180);
    EXPECT_NEAR(a.x, -2.f, 1e-5f);
    EXPECT_NEAR(Vector21::Atan2Deg({0, 1}), 90.f, 1e-3f);
}

TEST(CommaListTest, ParsesIntegerLists) {
    // Blank text is a valid empty list, which differs from the nullopt given for malformed text
    // below.
    EXPECT_EQ(ParseIntList(""), std::vector<int>{});
    EXPECT_EQ(ParseIntList("  "), std::vector<int>{});
    EXPECT_EQ(ParseIntList("3,7,11"), (std::vector<int>{3, 7, 11}));
    EXPECT_EQ(ParseIntList("1, 7"), (std::vector<int>{1, 7}));
    EXPECT_EQ(ParseIntList("-2"), std::vector<int>{-2});
    // The splitter keeps the empty field between two commas; it is the integer parser that rejects
    // it.
    EXPECT_EQ(SplitCommaList("a,,b"), (std::vector<std::string_view>{"a", "", "b"}));
    // One bad item rejects the whole list with no partial result; 99999999999 does not fit a
    // 32-bit int.
    for (const char* bad : {"1,,7", "a", "1,", "7x", "+3", "99999999999"}) EXPECT_EQ(ParseIntList(bad), std::nullopt) << bad;
}

TEST(CommonUtilsTest, RandomPicksAndShuffle) {
    EXPECT_THROW(CommonUtils::GetRandomIndex(std::vector<int>{}), std::invalid_argument);
    std::vector<int> data{4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        int index = CommonUtils::GetRandomIndex(data);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
    // An empty span yields 0 here, whereas the index picker above throws on an empty vector.
    EXPECT_EQ(ArrayExtensions::Random(std::span<const int>{}), 0);
    std::array<int, 1> one{9};
    ArrayExtensions::Shuffle(std::span<int>(one));
    EXPECT_EQ(one[0], 9);
    std::array<int, 5> five{1, 2, 3, 4, 5};
    ArrayExtensions::Shuffle(std::span<int>(five));
    // Sorting undoes the shuffle, so this proves that no element was lost or doubled, not that the
    // order changed.
    std::sort(five.begin(), five.end());
    EXPECT_EQ(five, (std::array<int, 5>{1, 2, 3, 4, 5}));
}

TEST(BallLayersUtilTest, LayerPredicatesAndMasks) {
    ASSERT_TRUE(eng::phys::Layers::LoadDefault());
    eng::Engine engine;
    eng::Entity& e = engine.ActiveScene().CreateEntity("Ball");
    // Puts the entity on the named layer and returns three answers in order: ball, only ball,
    // bubble ball.
    auto on = [&](const char* layer) {
        e.SetLayer(eng::phys::Layers::NameToLayer(layer));
        return std::array<bool, 3>{BallLayersUtil::HasBallLayer(e), BallLayersUtil::HasOnlyBallLayer(e),
                                   BallLayersUtil::HasBubbleBallLayer(e)};
    };
    EXPECT_EQ(on("SmallBall0"), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(on("SmallBall1"), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(on("BallNotCollidingWithBalls"), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(on("IgnoringBalls"), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(on("IgnoringBalls2"), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(on("Border"), (std::array<bool, 3>{false, false, false}));

    EXPECT_EQ(eng::phys::Layers::NameToLayer("Border"), 12);
    EXPECT_EQ(eng::phys::Layers::NameToLayer("SmallBall0"), 16);
    // Compared as unsigned because bit 31 is the sign bit of a 32-bit int.
    const auto mask = static_cast<std::uint32_t>(BallLayersUtil::ObtainBallLayersMask());
    EXPECT_EQ(mask, (1u << 16) | (1u << eng::phys::Layers::NameToLayer("SmallBall1")) | (1u << 30) | (1u << 31));
    // BallNotCollidingWithBalls is absent from this list although HasBallLayer accepts it.
    EXPECT_EQ(BallLayersUtil::ObtainBallLayerNames(),
              (std::vector<std::string>{"SmallBall0", "SmallBall1", "IgnoringBalls", "IgnoringBalls2"}));

    int zero = 0, one = 0;
    // An even pick gives about 200 of each with a standard deviation of 10, so the bound of 150
    // lies five deviations away and chance failures are very rare.
    for (int i = 0; i < 400; ++i) {
        const auto& info = BallLayersUtil::ObtainRandomBallLayer();
        if (info.Layer == 16) {
            ++zero;
            EXPECT_EQ(info.ZOffset, 0.f);
        } else {
            ++one;
            EXPECT_EQ(info.ZOffset, 1.f);
            EXPECT_EQ(info.Layer, eng::phys::Layers::NameToLayer("SmallBall1"));
        }
    }
    EXPECT_GT(zero, 150);
    EXPECT_GT(one, 150);

    e.SetLayer(eng::phys::Layers::NameToLayer("Bomb"));
    EXPECT_TRUE(LayersUtil::IsBomb(e));
    EXPECT_EQ(LayersUtil::GetBombMask(), 1 << LayersUtil::BombLayer());
    EXPECT_EQ(Physics2DUtils::TmpColliders().size(), 500u);
    EXPECT_EQ(Physics2DUtils::TmpContactPoints().size(), 50u);
}
