#pragma once
#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/geometry/Rng.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

namespace eng::gfx {
class Material;
class Mesh;
}  // namespace eng::gfx

namespace game {

class BallsManager;
class BallTrailComponent;
class SmallBall;

// A ball look, an authored asset shared by every ball that wears it: how an active ball looks, the
// colour of its splashes and how it turns from the neutral inactive look to its own when it wakes.
class SmallBallStyle : public eng::Asset {
public:
    enum class UnlockType { Coins = 0, UnlockedByDefault = 1 };
    enum class Tier { Common = 0, Rare = 1 };

    int id = 0;
    UnlockType unlockType = UnlockType::Coins;
    Tier tier = Tier::Common;
    eng::Ref<eng::ui::Sprite> sprite;  // icon in the shop and the prize screens
    eng::Vec3 rotationMin{};
    eng::Vec3 rotationMax{};

    template <class B>
    static void Describe(B& b) {
        b.Field("id", &SmallBallStyle::id)
            .Field("unlockType", &SmallBallStyle::unlockType)
            .Field("tier", &SmallBallStyle::tier)
            .Field("sprite", &SmallBallStyle::sprite)
            .Field("rotationMin", &SmallBallStyle::rotationMin)
            .Field("rotationMax", &SmallBallStyle::rotationMax);
    }

    // The active (or, for an inactive ball, the neutral) look on the ball and its trail.
    virtual void Apply(SmallBall& ball, BallTrailComponent* trail) const = 0;
    // Run on the ball when it wakes: the activation splash towards the ball that woke it, then the look
    // (at once, or blended from the inactive look over `duration`).
    virtual eng::Routine BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                        float duration) const = 0;
    virtual void CreateBallPopEffect(BallsManager& ballsManager, eng::Vec3 position, eng::Vec2 direction) const;
    virtual eng::Color ObtainColorForEffects() const = 0;

    static std::shared_ptr<eng::gfx::Material> ObtainInactiveMaterial();
    static std::shared_ptr<eng::gfx::Mesh> ObtainDefaultMesh();
    // The renderer shown, the default mesh back, a templated look's object gone.
    static void ResetStyle(SmallBall& ball);

    // Random draws of looks (which style, which colour, which rotation) come from their own generator, so
    // the play of a replay does not depend on the styles the player wears. Each level starts it afresh
    // from the run's seed, so a level plays the same however many levels the process played before.
    static eng::Rng& LooksRng();
    static void ReseedLooks();

    // Styles for runs without player data (tests, tools).
    static const std::vector<const SmallBallStyle*>& Selected();
    static void SetSelected(std::vector<const SmallBallStyle*> styles);

protected:
    // The inactive look when the ball sleeps; true then (the style's own look is not applied).
    static bool ApplyInactive(SmallBall& ball, BallTrailComponent* trail);
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::SmallBallStyle::UnlockType, "Coins", "UnlockedByDefault");
LASSODROP_ENUM_NAMES(game::SmallBallStyle::Tier, "Common", "Rare");
