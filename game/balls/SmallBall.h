#pragma once
#include "engine/core/Object.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "game/balls/BallLayersUtil.h"
#include "game/mechanics/BlackHoleTrigger.h"
#include "game/mechanics/BombInteractable.h"
#include "game/mechanics/BombTrigger.h"
#include "game/mechanics/BrokenBalkTrigger.h"
#include "game/mechanics/FanTrigger.h"
#include "game/mechanics/RocketInteractable.h"

namespace game {

class PlayContext;
class BallsManager;
class BallTrailComponent;
class HapticService;

class SmallBallStyle;
class SoundsManager;

// A small ball: the thing the player guides, the mechanics multiply and the finish counts.
class SmallBall : public eng::Component,
                  public BombTrigger,
                  public BombInteractable,
                  public BlackHoleTrigger,
                  public FanTrigger,
                  public BrokenBalkTrigger,
                  public RocketInteractable {
public:
    enum class BallState { Active = 0, Activating = 1, Inactive = 2 };
    static constexpr float _defaultColliderRadius = 0.5f;
    static constexpr float ActivationDelay = 0.05f;
    static constexpr float PassThroughDuration = 0.1f;
    static constexpr float KnockSoundMinSqrSpeed = 25.f;

    eng::Ref<eng::phys::Body> rb;
    eng::Ref<eng::phys::CircleCollider> collider;
    eng::Ref<BallTrailComponent> trail;
    BallState state = BallState::Active;
    int defaultLayer = 0;
    float disableCollisionDuration = 0;

    template <class B>
    static void Describe(B& b) {
        b.Field("rb", &SmallBall::rb).Field("collider", &SmallBall::collider).Field("trail", &SmallBall::trail)
            .Field("state", &SmallBall::state);
    }

    void Init(const SmallBallStyle* style, const BallLayersUtil::BallLayerInfo& layerInfo);
    void Init(const SmallBallStyle* style);
    void RefreshStyle(const SmallBallStyle* style);
    void SetBallScale(float scale);
    // Grows the uniform scale (and trail width) to `scale` over `duration`, out-circ.
    void GrowTo(float scale, float duration);
    void ScaleColliderRadius(float rate);
    void ResetColliderRadius();
    BallState GetState() const { return state; }
    const SmallBallStyle* GetStyle() const { return _style; }
    eng::phys::Body* GetBody() const { return rb.Get(); }
    eng::phys::CircleCollider* Collider() const { return collider.Get(); }
    float GetTrailWidth() const { return _trailWidth; }
    // The ball's own renderer; it also holds the mesh (taken from the ball's object on first use).
    eng::gfx::MeshRenderer* GetMeshRenderer();
    eng::gfx::MeshRenderer* GetMeshFilter() { return GetMeshRenderer(); }
    BallTrailComponent* GetTrail() const { return trail.Get(); }
    // The visual object a templated look put on the ball.
    void SetTemplateOverride(eng::Entity& look) { _currentTemplate.Reset(&look); }
    void DestroyTemplateOverride();
    eng::Entity* GetTemplateOverride() const { return _currentTemplate.Get(); }
    // Only the light and specular colours on the renderer (a removed ball's copy painted black).
    void SetColors(eng::Color lightColor, eng::Color specularColor);
    BallsManager* GetBallsManager() const { return _ballsManager.Get(); }
    // The context the ball plays in: its registry's.
    PlayContext* Context() const;

    void Pop(eng::Vec2 direction);
    void RemoveBall();
    void OnBombExplosion(eng::Vec2 bombPosition) override;
    // Pops away from the blast.
    void OnRocketExplosion(eng::Vec2 rocketPosition) override;
    int GetPointsOnBalkHit() const override { return 1; }
    void TemporaryDisableCollisionWithBalls();
    void SetBlackHoleTrigger(eng::Vec3 holePosition, float suctionSpeed) override;
    void Activate(SmallBall& activator);

    // The registry this ball is in (set when it registers).
    void SetBallsManager(BallsManager* manager);

    void OnCreate() override;
    void Update(float dt) override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    void SetState(BallState newState);
    void ResetRotation();
    void ProcessCollision(eng::Entity& other);
    // A ball has landed in the level's finish cup.
    static bool IsFirstBallInCup(const PlayContext& context);
    eng::Routine FinishActivation();
    // The scene's sounds, kept once found.
    SoundsManager* Sounds();
    HapticService* Haptics() const;

    const SmallBallStyle* _style = nullptr;
    eng::Ref<BallsManager> _ballsManager;
    eng::Ref<eng::gfx::MeshRenderer> _meshRenderer;
    eng::Ref<eng::Entity> _currentTemplate;
    float _trailWidth = 0;
    eng::Ref<SoundsManager> _sounds;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::SmallBall::BallState, "Active", "Activating", "Inactive");
