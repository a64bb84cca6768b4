/*
 * Walks the Box2D world's bodies and fixtures and draws each shape as a screen-space line in a
 * colour chosen from its fixture. Attach registers the drawing as a render overlay; DrawWorld
 * looks up the physics world and main camera on every call, so it keeps no pointer to either
 * between calls.
 */
#include "game/ui/ColliderOverlay.h"

#include <SDL.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

namespace {

// The first match wins: a sensor is green whatever its layer, and a dynamic body is white only if
// no layer rule has claimed it. The user data is read as a Collider pointer, so fixtures in this
// world must carry one or zero.
SDL_Color ColourOf(b2Fixture& fixture) {
    if (fixture.IsSensor()) return {80, 220, 120, 255};
    const auto* collider = reinterpret_cast<const eng::phys::Collider*>(fixture.GetUserData().pointer);
    if (collider) {
        const std::string_view layer = eng::phys::Layers::LayerToName(collider->GetEntity().Layer());
        // rfind with position 0 tests for a prefix, so any layer name that starts with either word
        // turns yellow.
        if (layer.rfind("SmallBall", 0) == 0 || layer.rfind("IgnoringBalls", 0) == 0) return {255, 220, 60, 255};
        if (layer == "Border") return {255, 140, 40, 255};
        if (layer == "Anchor") return {90, 170, 255, 255};
    }
    if (fixture.GetBody()->GetType() == b2_dynamicBody) return {240, 240, 240, 255};
    return {150, 160, 185, 255};
}

// Points are in the body's local space; GetWorldPoint applies its position and rotation before the
// camera maps them to the screen.
void DrawPolyline(SDL_Renderer* target, const eng::gfx::Camera& cam, const b2Body& body, const b2Vec2* points,
                  int count, bool closed) {
    std::vector<SDL_FPoint> screen;
    screen.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const b2Vec2 w = body.GetWorldPoint(points[i]);
        const eng::Vec3 s = cam.WorldToScreenPoint({w.x, w.y, 0});
        screen.push_back({s.x, s.y});
    }
    // SDL joins consecutive points only, so a closed outline repeats its first one: a triangle
    // sends four points. Two points already make the whole line.
    if (closed && count > 2) screen.push_back(screen.front());
    SDL_RenderDrawLinesF(target, screen.data(), static_cast<int>(screen.size()));
}

void DrawWorld(SDL_Renderer* target) {
    auto* physics = eng::phys::Physics2D::Current();
    const eng::gfx::Camera* cam = eng::gfx::Camera::Main();
    if (!physics || !cam) return;
    b2World& world = physics->GetWorld().Solver();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const SDL_Color c = ColourOf(*f);
            SDL_SetRenderDrawColor(target, c.r, c.g, c.b, c.a);
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(shape);
                    b2Vec2 ring[12];
                    // Twelve points, 30 degrees apart, stand in for the circle: k = 3 gives a
                    // quarter turn, straight above the centre in local space.
                    for (int k = 0; k < 12; ++k) {
                        const float a = static_cast<float>(k) * 2.f * b2_pi / 12.f;
                        ring[k] = circle->m_p + b2Vec2(circle->m_radius * std::cos(a), circle->m_radius * std::sin(a));
                    }
                    DrawPolyline(target, *cam, *body, ring, 12, true);
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* poly = static_cast<const b2PolygonShape*>(shape);
                    DrawPolyline(target, *cam, *body, poly->m_vertices, poly->m_count, true);
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* edge = static_cast<const b2EdgeShape*>(shape);
                    const b2Vec2 ends[2] = {edge->m_vertex1, edge->m_vertex2};
                    DrawPolyline(target, *cam, *body, ends, 2, false);
                    break;
                }
                case b2Shape::e_chain: {
                    const auto* chain = static_cast<const b2ChainShape*>(shape);
                    // Left open because Box2D stores a looped chain with its first vertex repeated
                    // at the end.
                    DrawPolyline(target, *cam, *body, chain->m_vertices, chain->m_count, false);
                    break;
                }
                default:
                    break;
            }
        }
    }
}

}  // namespace

bool ColliderOverlay::RequestedByEnvironment() {
    const char* value = std::getenv("LASSODROP_DEBUG_COLLIDERS");
    // An unset variable gives null, which must not reach strcmp.
    return value && std::strcmp(value, "1") == 0;
}

void ColliderOverlay::Attach(eng::gfx::RenderSystem& render) {
    render.AddOverlay(-100, [](SDL_Renderer* target, int, int) { DrawWorld(target); });
}

}  // namespace game
