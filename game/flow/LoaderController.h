#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/balls/BallsMaterialManager.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace game {

// The loader scene: a cup fills with a percentage while the publisher SDK starts; then the player data
// and analytics are created and the game scene opens.
class LoaderController : public eng::Component {
public:
    static constexpr float PublisherKitCheckInterval = 0.2f;
    static constexpr float LoadRatio = 0.7f;
    static constexpr const char* FillAmountName = "_FillAmount";
    // The SDK gets this long (real seconds) before the game goes on with the built-in configuration.
    static constexpr float MaxSdkWait = 10.f;

    eng::Ref<eng::gfx::MeshRenderer> loaderCup;  // its "_FillAmount" shows the fill
    eng::Ref<BallsMaterialManager> ballsMaterialManager;  // the ball looks, kept for the run
    eng::Ref<eng::ui::Text> percentText;

    template <class B>
    static void Describe(B& b) {
        b.Field("loaderCup", &LoaderController::loaderCup)
            .Field("percentText", &LoaderController::percentText)
            .Field("ballsMaterialManager", &LoaderController::ballsMaterialManager);
    }

    static LoaderController* Instance();
    // Seconds waited before the first progress check (PublisherKitCheckInterval unless the application
    // sets another; 0 checks on the first frame).
    static float CheckInterval();
    static void SetCheckInterval(float seconds);

    // Zero-based level index asked for on the command line (or by a replay), applied once when the
    // player data is created.
    static std::optional<int> RequestedLevelIndex();
    static void SetRequestedLevelIndex(std::optional<int> index);

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    float GetFillAmount() const { return _fillAmount; }
    const std::string& GetPercentText() const { return _percentText; }
    // The label for a progress value: the whole part of progress x 0.7 x 100, then "%".
    static std::string EvalPercentText(float shownFill);

private:
    eng::Routine LoadRoutine();
    void SetFill(float fill);

    float _fillAmount = 0;
    std::string _percentText;
};

}  // namespace game
