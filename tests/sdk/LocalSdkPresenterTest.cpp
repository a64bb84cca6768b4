/*
 * Checks how the presenter turns pointer events and debug keys into answers for the local SDK, and
 * which events it lets through to the game. Tests either call HandlePointer directly, usually
 * through Click, or wrap a recording sink with Filter to see what the game would receive. A press
 * on a button is only noted, and the SDK acts on it in its next Update, so many tests call
 * Update(0.0f) to apply it without moving time. The last two run a whole Application with the
 * presenter attached.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalSdkPresenter.h"
#include "sdk/PublisherSdkSystem.h"
#include "tests/sdk/LocalSdkPresenterFixture.h"

namespace {

using sdk::ConsentState;
using sdk::OverlayKind;
using sdk::PixelRect;

using LocalSdkPresenterTest = LocalSdkPresenterFixture;

TEST_F(LocalSdkPresenterTest, InterstitialClosesOnTheUpdateAfterAClickOnItsCloseButton) {
    localSdk->ShowInterstitial("ad_interstitial_level_end");
    const auto layout = Layout();
    ASSERT_FALSE(layout.close.Empty());
    // The close button sits in the top-right corner, inside the window.
    EXPECT_GT(layout.close.x, 540.f * 0.75f);
    // With the check above, this asks for x beyond 405 and y under 117 in the 540 × 1170 window.
    EXPECT_LT(layout.close.y, 1170.f * 0.1f);
    EXPECT_LE(layout.close.Right(), 540.f);

    // Elsewhere on the ad does nothing.
    EXPECT_TRUE(Click(layout.panel.Centre()));
    // Click returns true here because the ad swallows the event, not because a button was hit.
    EXPECT_TRUE(Click({5, 600}));
    localSdk->Update(0.0f);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);

    EXPECT_TRUE(Click(layout.close.Centre()));
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);  // takes effect on the next update
    localSdk->Update(0.0f);
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
}

TEST_F(LocalSdkPresenterTest, RewardedClosedEarlyThroughTheButtonFails) {
    // Collecting the results in a list also proves that the callback ran exactly once.
    std::vector<bool> results;
    localSdk->ShowRewarded("ad_rewarded_get_ball", [&](bool success) { results.push_back(success); });
    // One second is not enough to earn the reward, so closing now must report false.
    Run(1.0f);
    const auto layout = Layout();
    ASSERT_FALSE(layout.close.Empty());
    EXPECT_TRUE(Click(layout.close.Centre()));
    localSdk->Update(1.0f / 60.0f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
}

TEST_F(LocalSdkPresenterTest, ButtonsActOnlyOnAReleaseOverThem) {
    localSdk->ShowInterstitial("ad_interstitial_level_end");
    const auto close = Layout().close;
    // Pressed on the button, dragged off, released outside: no close.
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Down, close.Centre())));
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Move, {close.x - 80, close.y + 200})));
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Up, {close.x - 80, close.y + 200})));
    // Pressed outside, released on the button: no close either; a cancelled press does nothing.
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Down, {20, 600})));
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Up, close.Centre())));
    // A different pointer id, so this press is separate from the two before it.
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Down, close.Centre(), 2)));
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Cancel, close.Centre(), 2)));
    // If one of the gestures had counted as a press on close, this update would remove the ad.
    localSdk->Update(0.0f);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);
}

// One row of the dialog test. The functions get the SDK as an argument because the test builds a
// new one for each row.
struct DialogCase {
    const char* name;
    std::function<void(sdk::LocalSdk&)> open;
    OverlayKind kind;
    bool accept;  // press accept, else close
    std::function<void(const sdk::LocalSdk&)> check;
};

TEST_F(LocalSdkPresenterTest, DialogButtonsAnswerTheDialog) {
    const std::vector<DialogCase> cases = {
        {"rate", [](sdk::LocalSdk& s) { s.ShowRatingPrompt(); }, OverlayKind::RatingPrompt, true,
         [](const sdk::LocalSdk& s) { EXPECT_TRUE(s.IsRatingAnswered()); }},
        {"rate later", [](sdk::LocalSdk& s) { s.ShowRatingPrompt(); }, OverlayKind::RatingPrompt, false,
         [](const sdk::LocalSdk& s) { EXPECT_FALSE(s.IsRatingAnswered()); }},
        {"consent accepted", [](sdk::LocalSdk& s) { s.RequestConsent(); }, OverlayKind::ConsentRequest, true,
         [](const sdk::LocalSdk& s) { EXPECT_EQ(s.GetConsentState(), ConsentState::Given); }},
        {"consent declined", [](sdk::LocalSdk& s) { s.RequestConsent(); }, OverlayKind::ConsentRequest, false,
         [](const sdk::LocalSdk& s) { EXPECT_EQ(s.GetConsentState(), ConsentState::Declined); }},
        {"revocation notice", [](sdk::LocalSdk& s) { s.RevokeConsent(); }, OverlayKind::ConsentRevoked, false,
         [](const sdk::LocalSdk& s) { EXPECT_EQ(s.GetConsentState(), ConsentState::Revoked); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass also throws away what googletest's own SetUp made, and the last SDK is
        // left for its TearDown.
        TearDown();  // a fresh SDK each time: the rating prompt shows once per run
        SetUp();
        c.open(*localSdk);
        ASSERT_EQ(localSdk->GetOverlay().kind, c.kind);
        const auto layout = Layout();
        ASSERT_FALSE(layout.close.Empty());
        // The revocation notice only informs, so it has a close button and an empty accept
        // rectangle; the other dialogs have both.
        EXPECT_EQ(layout.accept.Empty(), c.kind == OverlayKind::ConsentRevoked);
        // Both buttons inside the panel, side by side, the panel inside the window.
        for (const PixelRect* b : {&layout.close, &layout.accept}) {
            if (b->Empty()) continue;
            EXPECT_GE(b->x, layout.panel.x);
            EXPECT_LE(b->Right(), layout.panel.Right());
            EXPECT_GE(b->y, layout.panel.y);
            EXPECT_LE(b->Bottom(), layout.panel.Bottom());
        }
        if (!layout.accept.Empty()) {
            EXPECT_LT(layout.close.Right(), layout.accept.x);
        }
        EXPECT_GE(layout.panel.x, 0);
        EXPECT_LE(layout.panel.Right(), 540);

        EXPECT_TRUE(Click({layout.panel.x + 4, layout.panel.y + 4}));  // on the panel, off the buttons
        EXPECT_TRUE(Click({270, 20}));                                 // on the dimmed game
        localSdk->Update(0.0f);
        // Both clicks were taken, yet the dialog must still be up: neither the panel nor the area
        // around it acts as a button.
        ASSERT_EQ(localSdk->GetOverlay().kind, c.kind);

        EXPECT_TRUE(Click((c.accept ? layout.accept : layout.close).Centre()));
        localSdk->Update(0.0f);
        EXPECT_FALSE(localSdk->GetOverlay().IsShown());
        c.check(*localSdk);
    }
}

// An answer needs the press and the release to belong to the same overlay, not just to the same
// spot on the screen.
TEST_F(LocalSdkPresenterTest, AReleaseAfterTheOverlayChangedAnswersNothing) {
    localSdk->ShowRatingPrompt();
    localSdk->RequestConsent();  // waits for the prompt
    const PixelRect rate = Layout().accept;
    ASSERT_TRUE(presenter->HandlePointer(Event(Phase::Down, rate.Centre())));
    // The prompt goes away some other way while the finger is down; the consent dialog takes its place.
    localSdk->PressClose();
    // This one update closes the prompt and brings up the consent dialog that was waiting behind
    // it.
    localSdk->Update(0.0f);
    ASSERT_EQ(localSdk->GetOverlay().kind, OverlayKind::ConsentRequest);
    // The finger must now be over the new dialog's accept button. Otherwise the release would miss
    // and the test would prove nothing.
    ASSERT_TRUE(Layout().accept.Contains(rate.Centre()));
    EXPECT_TRUE(presenter->HandlePointer(Event(Phase::Up, rate.Centre())));
    localSdk->Update(0.0f);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::ConsentRequest);
    // Had the release counted, the state would now be Given.
    EXPECT_EQ(localSdk->GetConsentState(), ConsentState::Unknown);
}

TEST_F(LocalSdkPresenterTest, OverlaysTakeEveryClickAndLetThemThroughWhenGone) {
    std::vector<eng::input::PointerEvent> game;
    // Filter wraps the game's sink: an event the presenter does not take is passed on to it. The
    // list therefore holds just what the game would see, two events for each click let through.
    auto sink = presenter->Filter([&](const eng::input::PointerEvent& e) { game.push_back(e); });
    auto click = [&](eng::Vec2 at, int id = 0) {
        sink(Event(Phase::Down, at, id));
        sink(Event(Phase::Up, at, id));
    };

    click({270, 500});  // nothing up
    EXPECT_EQ(game.size(), 2u);

    localSdk->ShowInterstitial("ad_interstitial_level_end");
    // The middle and two opposite corners, to show that the ad takes clicks outside its panel too.
    for (eng::Vec2 at : {eng::Vec2{270, 500}, eng::Vec2{2, 2}, eng::Vec2{539, 1169}}) click(at);
    click({100, 100}, 3);  // a second finger too
    localSdk->PressClose();
    localSdk->Update(0.0f);
    localSdk->RequestConsent();
    click({270, 1160});
    EXPECT_EQ(game.size(), 2u);

    localSdk->PressAccept();
    // With a zero step the dialog is gone but its moment is not over, so the next click is still
    // held back. The later update of 1/60 s lets clicks through again.
    localSdk->Update(0.0f);
    ASSERT_FALSE(localSdk->GetOverlay().IsShown());
    click({270, 500});  // in the frame the dialog went away the tap was aimed at it
    EXPECT_EQ(game.size(), 2u);
    localSdk->Update(1.0f / 60.0f);
    click({270, 500});
    EXPECT_EQ(game.size(), 4u);
}

// Who gets a pointer is settled at its Down and holds until its Up, whatever opens or closes in
// between. The game thus never sees a press without its end, nor an end without its press.
TEST_F(LocalSdkPresenterTest, APressTheGameHadEndsInTheGameAndAPressOnTheOverlayNeverReachesIt) {
    std::vector<Phase> game;
    auto sink = presenter->Filter([&](const eng::input::PointerEvent& e) { game.push_back(e.phase); });

    sink(Event(Phase::Down, {270, 500}));  // the player starts a drag in the game
    localSdk->ShowInterstitial("ad_interstitial_level_end");
    // The ad is already up, but this pointer went down in the game, so its move and release still
    // go there.
    sink(Event(Phase::Move, {280, 520}));
    sink(Event(Phase::Up, {280, 520}));
    EXPECT_EQ(game, (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));

    sink(Event(Phase::Down, {270, 500}, 1));  // on the ad
    // Two seconds outlast the ad, so the release comes when nothing covers the game any more.
    Run(2.0f);                                // the ad ends while the finger is down
    ASSERT_FALSE(localSdk->GetOverlay().IsShown());
    sink(Event(Phase::Move, {270, 510}, 1));
    sink(Event(Phase::Up, {270, 510}, 1));
    // Still the three events of the first drag; the second finger's were kept back even after the
    // ad had gone.
    EXPECT_EQ(game.size(), 3u);
}

TEST_F(LocalSdkPresenterTest, BannerTakesClicksOnItsStripOnly) {
    // Created before the clicks so that it catches the lines they log.
    eng::LogCapture log;
    localSdk->ShowBanner();
    const PixelRect strip = Layout().banner;
    ASSERT_FALSE(strip.Empty());
    // Two pixels above the strip belongs to the game, so the presenter takes neither half of the
    // click.
    EXPECT_FALSE(Click({270, strip.y - 2}));
    EXPECT_EQ(presenter->BannerClicks(), 0);
    EXPECT_TRUE(Click(strip.Centre()));
    EXPECT_TRUE(Click({1, strip.Bottom() - 1}));
    EXPECT_EQ(presenter->BannerClicks(), 2);
    EXPECT_EQ(log.CountContaining("Banner ad clicked"), 2);

    localSdk->HideBanner();
    EXPECT_TRUE(Layout().banner.Empty());
    // The strip is a copy from before the banner was hidden, so this clicks where it used to be.
    EXPECT_FALSE(Click(strip.Centre()));
    EXPECT_EQ(presenter->BannerClicks(), 2);
}

TEST_F(LocalSdkPresenterTest, LayoutFollowsTheWindowSize) {
    localSdk->ShowBanner();
    struct Size {
        int w, h;
    };
    PixelRect smallClose;
    // The first size must come before the second, which compares with the button saved from it.
    // 1080 × 2340 doubles both sides, so the button doubles too; 1600 × 900 adds a window wider
    // than it is high.
    for (Size size : {Size{540, 1170}, Size{1080, 2340}, Size{1600, 900}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
        // The banner: a full-width strip whose bottom is the window's bottom edge, 8% of the height.
        PixelRect banner = presenter->Layout(size.w, size.h).banner;
        EXPECT_EQ(banner.x, 0.f);
        EXPECT_EQ(banner.w, w);
        EXPECT_EQ(banner.Bottom(), h);
        // 8% gives 93.6, 187.2 and 72 pixels for the three sizes, and the tolerance of one pixel
        // leaves room for rounding.
        EXPECT_NEAR(banner.h, 0.08f * h, 1.f);

        localSdk->ShowInterstitial("ad_interstitial_level_end");
        auto ad = presenter->Layout(size.w, size.h);
        EXPECT_TRUE(ad.banner.Empty()) << "a full-screen ad covers the banner";
        EXPECT_GE(ad.panel.x, 0.f);
        EXPECT_LE(ad.panel.Right(), w);
        EXPECT_LE(ad.close.Right(), w);
        EXPECT_GE(ad.close.y, 0.f);
        if (size.w == 540) smallClose = ad.close;
        if (size.w == 1080) {
            EXPECT_FLOAT_EQ(ad.close.w, 2 * smallClose.w) << "sizes follow the height";
        }
        localSdk->PressClose();
        localSdk->Update(0.0f);
    }
}

TEST_F(LocalSdkPresenterTest, DebugKeysOpenEachOverlay) {
    const std::vector<std::pair<int, OverlayKind>> keys = {{SDLK_i, OverlayKind::Interstitial},
                                                           {SDLK_r, OverlayKind::Rewarded},
                                                           {SDLK_p, OverlayKind::RatingPrompt},
                                                           {SDLK_c, OverlayKind::ConsentRequest},
                                                           {SDLK_w, OverlayKind::ConsentRevoked}};
    for (auto [key, kind] : keys) {
        // True means the key was used. Each overlay is closed again before the next key, so that
        // the next one can show at once.
        EXPECT_TRUE(presenter->HandleDebugKey(key));
        EXPECT_EQ(localSdk->GetOverlay().kind, kind) << sdk::OverlayKindName(kind);
        localSdk->PressClose();
        localSdk->Update(0.0f);
    }
    EXPECT_TRUE(presenter->HandleDebugKey(SDLK_b));
    EXPECT_TRUE(localSdk->GetBanner().visible);
    // The same key works as a switch: the first press shows the banner and the second hides it.
    EXPECT_TRUE(presenter->HandleDebugKey(SDLK_b));
    EXPECT_FALSE(localSdk->GetBanner().visible);
    EXPECT_FALSE(presenter->HandleDebugKey(SDLK_SPACE));
}

// The hooks are handed to others and can outlive the presenter. In the drawing fixture, for
// instance, the render system still holds the draw hook when the presenter is destroyed.
TEST_F(LocalSdkPresenterTest, HooksDoNothingOnceThePresenterIsGone) {
    localSdk->ShowInterstitial("ad_interstitial_level_end");
    int passed = 0;
    auto sink = presenter->Filter([&](const eng::input::PointerEvent&) { ++passed; });
    auto draw = presenter->DrawHook();
    auto keys = presenter->DebugKeyHook();
    sink(Event(Phase::Down, {270, 500}));
    EXPECT_EQ(passed, 0);
    presenter.reset();
    sink(Event(Phase::Up, {270, 500}));
    // Without a presenter the filter passes events straight on, even the end of a press the ad had
    // taken.
    EXPECT_EQ(passed, 1);
    // The null renderer shows that the hook returns before drawing anything.
    draw(nullptr, 540, 1170);
    keys(SDLK_r);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);
}

TEST_F(LocalSdkPresenterTest, AttachedToAHeadlessRunItDrawsTheBannerAndFiltersInFrontOfTheGame) {
    // AttachPresenter makes a new presenter during setup, so the fixture's own is dropped first.
    presenter.reset();
    eng::app::Options options;
    options.headless = true;
    // Enough to outlast the ad, which takes 90 frames at 60 a second, so the last picture shows
    // the banner.
    options.frames = 100;
    options.screenshotFile = (Root() / "shot.png").string();
    eng::app::Application app(options);
    sdk::PublisherSdkSystem sdkSystem(*localSdk);
    int gameEvents = 0;
    app.SetSetup([&](eng::Engine& engine, eng::app::Application& a) {
        engine.RegisterScene("Empty", [](eng::Scene&) {});
        engine.AddSystem(sdkSystem);
        // The game's sink is set before the presenter is attached, so that there is one for it to
        // stand in front of.
        a.SetPointerSink([&](const eng::input::PointerEvent&) { ++gameEvents; });
        presenter = sdk::AttachPresenter(*localSdk, a);
        localSdk->ShowBanner();
        localSdk->ShowInterstitial("ad_interstitial_level_end");
        return std::string("Empty");
    });
    // The system is a local of this test, so the engine has to let go of it before it is
    // destroyed.
    app.SetTeardown([&](eng::Engine& engine) { engine.RemoveSystem(sdkSystem); });
    ASSERT_EQ(app.Run(), 0);
    // The system ran the SDK's clock: the 1.5 s ad is over after 100 frames, the banner is back.
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
    ASSERT_TRUE(localSdk->GetBanner().visible);

    SDL_Surface* shot = IMG_Load(options.screenshotFile.c_str());
    ASSERT_TRUE(shot);
    // A loaded PNG may come in another pixel format, while the reader below expects four bytes per
    // pixel in r, g, b, a order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(rgba);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const PixelRect strip = Layout().banner;
    // The banner's yellow "Ad" tag at the left end of the strip.
    const auto tag = pixel(static_cast<int>(strip.x + 0.25f * strip.h), static_cast<int>(strip.Centre().y));
    EXPECT_GT(tag[0], 200);
    EXPECT_GT(tag[1], 150);
    EXPECT_LT(tag[2], 120);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);

    // The app's sink now asks the presenter first.
    const auto& sink = app.GetPointerSink();
    sink(Event(Phase::Down, strip.Centre()));
    sink(Event(Phase::Up, strip.Centre()));
    // The banner took both halves of the click, so the game's counter has not moved. The press
    // further up is outside the strip and does reach it.
    EXPECT_EQ(gameEvents, 0);
    EXPECT_EQ(presenter->BannerClicks(), 1);
    sink(Event(Phase::Down, {270, 500}));
    EXPECT_EQ(gameEvents, 1);
}

TEST_F(LocalSdkPresenterTest, WithDebugAdsOnTheWindowKeysOpenOverlays) {
    // The variables are set before the application starts. The dummy video driver is chosen only
    // if the environment names none (last argument 0), while the debug switch is forced on (1).
    presenter.reset();
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("LASSODROP_DEBUG_ADS", "1", 1);
    eng::app::Options options;
    options.frames = 2;
    eng::app::Application app(options);
    app.SetSetup([&](eng::Engine& engine, eng::app::Application& a) {
        engine.RegisterScene("Empty", [](eng::Scene&) {});
        presenter = sdk::AttachPresenter(*localSdk, a);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_r;
        // SDL copies the event into its queue, so the local may go out of scope. It waits there
        // until the application's loop reads it, well within two frames.
        SDL_PushEvent(&key);
        return std::string("Empty");
    });
    // The code is kept so that the debug switch is cleared before the ASSERT, which leaves the
    // test on failure and would otherwise keep the switch on for later tests.
    int code = app.Run();
    ::unsetenv("LASSODROP_DEBUG_ADS");
    ASSERT_EQ(code, 0) << "no window could be opened";
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Rewarded);
}

}  // namespace
