/*
 * Wraps a ball that enters the zone in a bubble, adding a BubbleBall and, if a template is set, a
 * copy of it as the visual.
 */
#include "game/mechanics/BubbleZone.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallLayersUtil.h"
#include "game/mechanics/BubbleBall.h"
#include "game/services/SoundsManager.h"

namespace game {

void BubbleZone::OnTriggerEnter(eng::phys::Collider& other) {
    eng::Entity& ball = other.GetEntity();
    if (BallLayersUtil::HasBubbleBallLayer(ball) || !BallLayersUtil::HasBallLayer(ball)) return;
    // Layer and component are both checked, so a ball never carries two bubbles.
    if (ball.GetComponent<BubbleBall>() || !ball.GetComponent<eng::phys::Body>()) return;
    if (SoundsManager::IsSound())
        if (auto* source = GetComponent<eng::audio::AudioSource>(); source && !source->IsPlaying()) {
            source->pitch = SoundsManager::Random().Range(0.7f, 1.3f);
            source->Play();
        }
    auto& bubble = ball.AddComponent<BubbleBall>();
    // Burst looks up the sound manager through this context.
    if (PlayContext* context = Context()) bubble.SetPlayContext(*context);

    if (sphere) {
        eng::Entity& copy = GetScene().Instantiate(*sphere, &ball);
        copy.SetActive(true);
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        bubble.SetSphere(&copy);
    } else {
        // Still needed without a visual: this call is what moves the ball to its bubble layer.
        bubble.SetSphere(nullptr);
    }
}

}  // namespace game
