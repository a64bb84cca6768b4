/*
 * Builds the setting shared by the presenter tests: a local SDK running on copied content files, a
 * presenter on top of it, and helpers that advance time, read the layout and feed pointer events.
 * The SDK moves only when Run or Update is called, so a test decides exactly when a press takes
 * effect or an ad ends.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/Screen.h"
#include "sdk/LocalSdk.h"
#include "sdk/LocalSdkPresenter.h"
#include "tests/sdk/SdkTestFolders.h"
#include "BuildPaths.h"

// A ready local SDK with the game's own strings, its presenter, and a 540 × 1170 screen.
class LocalSdkPresenterFixture : public SdkTestFolders {
protected:
    using Phase = eng::input::PointerEvent::Phase;

    void SetUp() override {
        SdkTestFolders::SetUp();
        const std::filesystem::path content(LASSODROP_CONTENT_DIR);
        // Copied before the SDK is built on that folder. Overwriting lets a test call SetUp again
        // even if earlier copies are still there.
        for (const char* file : {"strings/en.json", "remote-config.json"})
            std::filesystem::copy_file(content / file, ContentDir() / file,
                                       std::filesystem::copy_options::overwrite_existing);
        eng::gfx::Screen::SetSize(540, 1170);
        sdk::LocalSdkSettings settings;
        settings.interstitialPacing = sdk::InterstitialPacing::Off();
        localSdk = std::make_unique<sdk::LocalSdk>(ContentDir(), DataDir(), settings);
        localSdk->Init({});
        Run(0.5f);
        presenter = std::make_unique<sdk::LocalSdkPresenter>(*localSdk);
    }
    void TearDown() override {
        // The presenter was built on a reference to the SDK, so it goes first.
        presenter.reset();
        localSdk.reset();
        eng::gfx::Screen::SetSize(540, 1170);
        SdkTestFolders::TearDown();
    }

    void Run(float seconds) {
        // Steps of 1/60 s, so 0.5 s is 30 updates. The small margin stops rounding in the sum from
        // adding a 31st.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) localSdk->Update(1.0f / 60.0f);
    }
    sdk::PresenterLayout Layout() const {
        return presenter->Layout(eng::gfx::Screen::Width(), eng::gfx::Screen::Height());
    }
    static eng::input::PointerEvent Event(Phase phase, eng::Vec2 at, int pointerId = 0) {
        eng::input::PointerEvent e;
        e.phase = phase;
        e.pointerId = pointerId;
        e.screenPosition = at;
        return e;
    }
    // Down and up at one point; true when the presenter took both.
    bool Click(eng::Vec2 at, int pointerId = 0) {
        bool down = presenter->HandlePointer(Event(Phase::Down, at, pointerId));
        bool up = presenter->HandlePointer(Event(Phase::Up, at, pointerId));
        EXPECT_EQ(down, up) << "a click is taken whole or not at all";
        return down && up;
    }

    std::unique_ptr<sdk::LocalSdk> localSdk;
    std::unique_ptr<sdk::LocalSdkPresenter> presenter;
};
