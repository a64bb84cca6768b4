/*
 * Creates, tracks and destroys the level's small balls, and spawns their splashes. Balls live in
 * two lists, inactive and active; Add chooses the list by the ball's state, and BallStateChanged
 * moves a ball across when it leaves Inactive. Border starts and big-ball bursts both instantiate
 * whole group templates, cut off the surplus, and give the remaining balls a random style before
 * registering them. The state of a ball and the list it is in must agree, because removal relies
 * on it.
 */
#include "game/balls/BallsManager.h"

#include <algorithm>

#include "engine/physics/CircleCollider.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBallStyle.h"
#include "game/balls/BallUtils.h"
#include "game/data/GameData.h"
#include "engine/render/ParticleEffect.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkedLevel.h"
#include "game/session/PlayContext.h"

namespace game {

// The context comes first, so a scene with several managers still gives a ball the one it plays
// with. The search through the scene's roots is the fallback and takes the first match in root
// order.
BallsManager* BallsManager::Find(const PlayContext* context, eng::Scene& scene) {
    if (context)
        if (BallsManager* m = context->GetBallsManager()) return m;

    for (eng::Entity* root : scene.Roots())
        if (auto* m = root->GetComponentInChildren<BallsManager>()) return m;
    return nullptr;
}

// A ball the chosen list refuses is logged and left without a change of manager. The state must
// therefore be settled before the call, as it decides the list.
void BallsManager::Add(SmallBall& ball) {
    const bool added = ball.GetState() == SmallBall::BallState::Inactive ? _inactiveBalls.Add(ball) : _activeBalls.Add(ball);
    if (!added) {
        eng::Log::Error("Ball is already registered");
        return;
    }
    ball.SetBallsManager(this);
}

void BallsManager::BallStateChanged(SmallBall& ball, SmallBall::BallState oldState, SmallBall::BallState) {
    // Changes between two active states need no move, so only the step out of Inactive goes on.
    if (oldState != SmallBall::BallState::Inactive) return;
    _inactiveBalls.Remove(ball);
    _activeBalls.Add(ball);
    // Raised after both lists are updated, so listeners that count balls already see this one as
    // active.
    OnBallBecameActive.Invoke(ball);
}

// The copy is registered but gets no style here: unlike the group spawns, this path does not call
// Init.
SmallBall* BallsManager::CreateBall(const SmallBall& templateBall, eng::Entity* parent, eng::Vec3 position) {
    eng::Entity& e = GetScene().Instantiate(templateBall.GetEntity(), position, eng::Quat::Identity(), parent);
    auto* ball = e.GetComponent<SmallBall>();
    Add(*ball);
    return ball;
}

const SmallBallStyle* BallsManager::PickStyle(const std::vector<const SmallBallStyle*>& styles) const {
    if (styles.empty()) return nullptr;
    // The size is passed as the upper bound and must be excluded by Range, or the index would run
    // past the end.
    return styles[static_cast<std::size_t>(SmallBallStyle::LooksRng().Range(0, static_cast<int>(styles.size())))];
}

std::vector<const SmallBallStyle*> BallsManager::GetSelectedBallStyles() const {
    if (GameData::HasInst()) {
        const auto& selected = GameData::Inst().GetBallsData().GetSelectedBallStyles();
        // An empty selection in the player data counts as none and falls through to
        // SmallBallStyle's own.
        if (!selected.empty()) return selected;
    }
    return SmallBallStyle::Selected();
}

// The surplus comes off the front of the group's authored order, and empty references are skipped
// without using it up. With 5 balls and a surplus of 2, the first two are destroyed and the last
// three are styled, registered and appended to result.
void BallsManager::InstantiateBallsGroup(const BallsGroup& groupTemplate, eng::Entity* root, eng::Vec3 position,
                                         int surplus, const std::vector<const SmallBallStyle*>& styles,
                                         bool setRandomLayer, std::vector<SmallBall*>* result) {
    eng::Entity& group = GetScene().Instantiate(groupTemplate.GetEntity(), position, eng::Quat::Identity(), root);
    auto* instance = group.GetComponent<BallsGroup>();
    int index = 0;
    for (const auto& ref : instance->balls) {
        SmallBall* ball = ref.Get();
        if (!ball) continue;
        if (index++ < surplus) {
            // Removed before Init and Add, so a surplus ball never enters the registry.
            GetScene().DestroyImmediate(ball->GetEntity());
            continue;
        }
        const SmallBallStyle* style = PickStyle(styles);
        if (setRandomLayer)
            ball->Init(style, BallLayersUtil::ObtainRandomBallLayer());
        else
            ball->Init(style);
        Add(*ball);
        if (result) result->push_back(ball);
    }
}

// Draws random groups until n balls are accounted for, trimming the last one. With n = 10 and
// groups of 4, made goes 4, 8, and the third group has a surplus of 8 + 4 - 10 = 2, which ends at
// 10. With no groups to draw from, the result is empty.
std::vector<SmallBall*> BallsManager::CreateBallsOnBigBallExplosion(eng::Entity* root, eng::Vec3 position, int n,
                                                                   const std::vector<const SmallBallStyle*>& styles) {
    std::vector<SmallBall*> result;
    int made = 0;
    if (ballsForBigBallExplosion.empty()) {
        eng::Log::Error("No ball groups for a big ball burst");
        return result;
    }
    while (made < n) {
        const auto& pick = ballsForBigBallExplosion[static_cast<std::size_t>(
            eng::Rng::Global().Range(0, static_cast<int>(ballsForBigBallExplosion.size())))];
        // An empty group would add nothing to made and the loop could spin on it, so the burst
        // ends with what it has.
        if (!pick || pick->balls.empty()) {
            eng::Log::Error("Empty ball group for a big ball burst");
            break;
        }
        const int count = static_cast<int>(pick->balls.size());
        const int surplus = std::max(0, made + count - n);
        InstantiateBallsGroup(*pick, root, position, surplus, styles, false, &result);
        made += count - surplus;
    }
    return result;
}

// Shifts all balls by one common amount, which keeps their arrangement. Ball centres must stay
// within the half width less the largest radius: for a radius of 0.5 the limit is 12.8, and balls
// from 9 to 14 move by -1.2.
void BallsManager::KeepInsidePlayWidth(const std::vector<SmallBall*>& balls, float maxScale) {
    if (balls.empty()) return;
    float minX = balls.front()->GetTransform().Position().x, maxX = minX, radius = 0;
    for (SmallBall* ball : balls) {
        const float x = ball->GetTransform().Position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (const auto* circle = ball->collider.Get()) radius = std::max(radius, circle->Radius() * maxScale);
    }
    const float limit = BorderStartHalfWidth - radius;
    float shift = 0;
    if (maxX > limit) shift = limit - maxX;
    if (minX + shift < -limit) shift = -limit - minX;  // a block wider than the play area stays centred
    // Overrides the edge shifts when the block cannot fit: with a limit of 12.8, a span from -10
    // to 20 moves by -5 to lie from -15 to 15.
    if (maxX - minX > 2 * limit) shift = -(minX + maxX) * 0.5f;
    if (shift == 0) return;
    for (SmallBall* ball : balls) {
        eng::Vec3 p = ball->GetTransform().Position();
        p.x += shift;
        ball->GetTransform().SetPosition(p);
    }
}

void BallsManager::StackInConnectorMouth(const std::vector<SmallBall*>& balls, eng::Vec2 bottomCentre) {
    const float centreX = bottomCentre.x, bottom = bottomCentre.y;
    constexpr float RowHeight = MidStartSpacing * 0.866f;  // hexagonal rows
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const int row = static_cast<int>(i) / MidStartColumns, column = static_cast<int>(i) % MidStartColumns;
        // Alternate rows sit 0.2 to the left and 0.2 to the right, so they are half a spacing
        // apart and each ball rests between two of the row below.
        const float shift = (row % 2 == 0 ? -0.25f : 0.25f) * MidStartSpacing;
        eng::Vec3 p = balls[i]->GetTransform().Position();
        // Columns 0 to 6 run from -2.4 to 2.4 around the centre before the row shift. Ball 9 is in
        // row 1, column 2: x is centreX - 0.8 + 0.2 and y is bottom + 0.693.
        p.x = centreX + (static_cast<float>(column) - (MidStartColumns - 1) * 0.5f) * MidStartSpacing + shift;
        p.y = bottom + static_cast<float>(row) * RowHeight;
        balls[i]->GetTransform().SetPosition(p);
    }
}

std::vector<SmallBall*> BallsManager::InstantiateBallsForBorderPart(int n, eng::Entity* root,
                                                                   const BorderChunk& borderChunk,
                                                                   BorderChunkOutput prevOutput, bool startFromMidPart) {
    std::vector<SmallBall*> result;
    float x = 0;
    switch (prevOutput) {
        case BorderChunkOutput::Left: x = LeftConnectorBallsX; break;
        case BorderChunkOutput::Right: x = RightConnectorBallsX; break;
        case BorderChunkOutput::Center: x = 0; break;
        // The error is not fatal: x stays 0 and the balls start in the centre.
        default: eng::Log::Error("Unexpected custom output in a middle chunk"); break;
    }
    float y = borderChunk.GetTransform().Position().y + ChunkedLevel::BallsOffsetFromBorderChunk;
    if (startFromMidPart) y += 7;
    if (ballsForBorderPart.empty()) {
        eng::Log::Error("No ball groups for a border start");
        return result;
    }
    const auto styles = GetSelectedBallStyles();
    int made = 0;
    while (made < n) {
        // The first group that can hold all the missing balls wins, so list order matters; if none
        // can, the last group goes in whole and the loop continues. With groups of 10, 30 and 50
        // and n = 60, it takes the 50, then the 10.
        const BallsGroup* chosen = ballsForBorderPart.back().Get();
        for (const auto& g : ballsForBorderPart)
            if (g && static_cast<int>(g->balls.size()) >= n - made) {
                chosen = g.Get();
                break;
            }
        // Only the fallback can be null or empty here, and an empty one would keep the loop from
        // advancing.
        if (!chosen || chosen->balls.empty()) {
            eng::Log::Error("Empty ball group for a border start");
            break;
        }
        const int count = static_cast<int>(chosen->balls.size());
        const int surplus = std::max(0, count + made - n);
        InstantiateBallsGroup(*chosen, root, {x, y, 0}, surplus, styles, true, &result);
        made += count - surplus;
    }
    const auto& sizes = *ObjectsSizeSettings::Current;
    for (SmallBall* ball : result)
        ball->SetBallScale(eng::Rng::Global().Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale));
    // The sizes are random, so the margin is taken for the largest one allowed.
    if (!startFromMidPart) KeepInsidePlayWidth(result, sizes.SmallBallMaxScale);
    return result;
}

// An object found in neither list is left alone, not destroyed.
void BallsManager::DestroyBall(eng::Entity& object) {
    SmallBall* ball = nullptr;
    if (_activeBalls.TryGetBall(object, ball))
        _activeBalls.Remove(*ball);
    else if (_inactiveBalls.TryGetBall(object, ball))
        _inactiveBalls.Remove(*ball);
    else
        return;
    GetScene().Destroy(object);
}

// Trusts the ball's current state to name its list, without a lookup. The ball leaves the list
// before its object is destroyed.
void BallsManager::DestroyBall(SmallBall& ball) {
    if (ball.GetState() == SmallBall::BallState::Inactive)
        _inactiveBalls.Remove(ball);
    else
        _activeBalls.Remove(ball);
    GetScene().Destroy(ball.GetEntity());
}

namespace {
// Covers all particle effects under the splash. A colour without a hue changes nothing, yet
// playing effects are still restarted.
void Tint(eng::Entity& splash, eng::Color color) {
    for (eng::gfx::ParticleEffect* fx : splash.GetComponentsInChildren<eng::gfx::ParticleEffect>()) {
        BallUtils::ColorizeParticleSystem(*fx, color);
        // The burst at time 0 already fired on creation in the template's colour: fire it again tinted.
        if (fx->IsPlaying()) {
            fx->Stop(true);
            fx->Play();
        }
    }
}
}  // namespace

void BallsManager::CreateBallPopEffect(eng::Vec3 position, eng::Vec2 direction, eng::Color color) {
    const eng::Quat look = eng::Quat::LookRotation({direction.x, direction.y, 0});
    if (ballSplashTemplate0) Tint(GetScene().Instantiate(*ballSplashTemplate0, position, look), color);
    if (ballSplashTemplate1) Tint(GetScene().Instantiate(*ballSplashTemplate1, position, look), color);
}

void BallsManager::CreateBallActivationEffect(eng::Vec3 position, eng::Vec2 direction, eng::Color color) {
    // The depth is fixed: the z of position is ignored in favour of ActivationSplashZ.
    if (ballActivationSplashTemplate0)
        Tint(GetScene().Instantiate(*ballActivationSplashTemplate0, {position.x, position.y, ActivationSplashZ},
                                    eng::Quat::LookRotation({direction.x, direction.y, 0})),
             color);
}

void BallsManager::RefreshBallStyles() {
    const auto styles = GetSelectedBallStyles();
    for (const auto* list : {&_activeBalls, &_inactiveBalls})
        for (const auto& ball : list->GetBalls())
            if (ball.IsAlive()) ball->RefreshStyle(PickStyle(styles));
}

}  // namespace game
