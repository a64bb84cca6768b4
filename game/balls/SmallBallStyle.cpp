/*
 * Holds what ball styles share: the selected list, the random generator for looks, the inactive
 * look and the reset to the default mesh. Concrete styles supply their own look and effect colour,
 * and can let ApplyInactive handle a sleeping ball first.
 */
#include "game/balls/SmallBallStyle.h"

#include "engine/render/MeshRenderer.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/SmallBall.h"

namespace game {

namespace {
std::vector<const SmallBallStyle*>& SelectedStyles() {
    // A function-local static is built on first use, so callers do not depend on the
    // initialisation order of other globals.
    static std::vector<const SmallBallStyle*> styles;
    return styles;
}
}  // namespace

namespace {
constexpr std::uint64_t LooksSeed = 0x10025;
}

eng::Rng& SmallBallStyle::LooksRng() {
    static eng::Rng rng(LooksSeed);
    return rng;
}

// The fixed offset is added to the run's seed, so equal run seeds restart the same sequence of
// looks.
void SmallBallStyle::ReseedLooks() { LooksRng().Seed(LooksSeed + eng::Rng::GlobalSeed()); }

const std::vector<const SmallBallStyle*>& SmallBallStyle::Selected() { return SelectedStyles(); }
void SmallBallStyle::SetSelected(std::vector<const SmallBallStyle*> styles) { SelectedStyles() = std::move(styles); }

std::shared_ptr<eng::gfx::Material> SmallBallStyle::ObtainInactiveMaterial() {
    // Without a material manager the result is null, and the callers here then skip that part of
    // the look.
    BallsMaterialManager* manager = BallsMaterialManager::Inst();
    return manager ? manager->GetInactiveMaterial() : nullptr;
}

std::shared_ptr<eng::gfx::Mesh> SmallBallStyle::ObtainDefaultMesh() {
    BallsMaterialManager* manager = BallsMaterialManager::Inst();
    return manager ? manager->GetSmallBallDefaultMesh() : nullptr;
}

void SmallBallStyle::ResetStyle(SmallBall& ball) {
    if (eng::gfx::MeshRenderer* renderer = ball.GetMeshRenderer()) {
        renderer->SetEnabled(true);
        if (auto mesh = ObtainDefaultMesh()) renderer->SetSharedMesh(mesh);
    }
    // Runs even when the ball has no renderer, so the templated object does not outlive the reset.
    ball.DestroyTemplateOverride();
}

bool SmallBallStyle::ApplyInactive(SmallBall& ball, BallTrailComponent* trail) {
    if (ball.GetState() != SmallBall::BallState::Inactive) return false;
    auto inactive = ObtainInactiveMaterial();
    eng::gfx::MeshRenderer* renderer = ball.GetMeshRenderer();
    if (renderer && inactive)
        BallsMaterialManager::SetPropertiesForRenderer(*renderer, *inactive, BallInstancingVariant::Specular);
    if (trail) trail->SetColor(eng::Color::White());
    // The answer depends on the ball's state alone: it is true even if the renderer or material
    // was absent.
    return true;
}

void SmallBallStyle::CreateBallPopEffect(BallsManager& ballsManager, eng::Vec3 position, eng::Vec2 direction) const {
    ballsManager.CreateBallPopEffect(position, direction, ObtainColorForEffects());
}

}  // namespace game
