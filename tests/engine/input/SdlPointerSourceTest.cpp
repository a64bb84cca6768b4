/*
 * Feeds hand-built SDL mouse, finger and window events to an SdlPointerSource and checks the
 * pointer events that come back. Feed translates a batch in order and returns what that batch
 * produced, while the source keeps its held pointers from one batch to the next. Positions are
 * expected in pixels, whether they arrive as window units or as fractions of the window.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/input/SdlPointerSource.h"

using namespace eng;
using namespace eng::input;
using Phase = PointerEvent::Phase;

namespace {

// A `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window. The default touch id must differ from SDL_MOUSE_TOUCHID, or
// the finger would count as a mouse copy.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlPointerSourceTest : public ::testing::Test {
protected:
    SdlPointerSourceTest() { source.SetSizes({1000, 2000}, {500, 1000}); }  // high-DPI: 2 pixels per unit
    std::vector<PointerEvent> Feed(std::vector<SDL_Event> events) {
        std::vector<PointerEvent> out;
        for (auto& e : events) source.Translate(e, out);
        return out;
    }
    SdlPointerSource source;
};

}  // namespace

TEST_F(SdlPointerSourceTest, TouchAndItsMouseCopyGiveOnePointer) {
    // 0.25 * 1000 = 250 and 0.5 * 2000 = 1000. The mouse copy at (125, 500) scales to the same
    // pixel, so the count of 3 is what shows it was dropped.
    auto out = Feed({Finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 125, 500, SDL_TOUCH_MOUSEID),
                     Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), MouseMotion(250, 500, SDL_TOUCH_MOUSEID),
                     Finger(SDL_FINGERUP, 42, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 250, 500, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, Phase::Down);
    EXPECT_EQ(out[0].pointerId, 1);
    EXPECT_EQ(out[0].screenPosition, (Vec2{250, 1000}));
    EXPECT_EQ(out[1].phase, Phase::Move);
    EXPECT_EQ(out[2].phase, Phase::Up);
}

TEST_F(SdlPointerSourceTest, MouseAndItsTouchCopyGiveOnePointer) {
    // The last motion follows the release, so with no button held it must add nothing after the
    // Up.
    auto out = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f, SDL_MOUSE_TOUCHID),
                     MouseMotion(110, 200), MouseButton(SDL_MOUSEBUTTONUP, 110, 200),
                     Finger(SDL_FINGERUP, 1, 0.2f, 0.2f, SDL_MOUSE_TOUCHID), MouseMotion(300, 300)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].pointerId, 0);
    EXPECT_EQ(out[0].screenPosition, (Vec2{200, 400})) << "window units scaled to pixels";
    EXPECT_EQ(out[1].phase, Phase::Move);
    EXPECT_EQ(out[2].phase, Phase::Up);
}

TEST_F(SdlPointerSourceTest, FingersGetSmallFreeIdsAndFocusLossCancelsThem) {
    // Finger 900 takes id 1 and 901 takes id 2; lifting 900 lets 902 have id 1. The right button
    // yields no event, which leaves four.
    auto out = Feed({Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 901, 0.2f, 0.2f),
                     Finger(SDL_FINGERUP, 900, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 902, 0.3f, 0.3f),
                     MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].pointerId, 2);
    EXPECT_EQ(out[3].pointerId, 1) << "id 1 is free again";
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto cancelled = Feed({focus});
    // Fingers 901 and 902 are still down from the first batch, hence two cancels.
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(cancelled[0].phase, Phase::Cancel);
    EXPECT_EQ(cancelled[1].phase, Phase::Cancel);
}
