/*
 * Keeps one record per drawing pointer in a shared list. The down, drag and up handlers take a
 * pointer id with each world point, so several strokes can be in progress side by side. The scene
 * references and numeric settings are exposed through Describe, while the strokes themselves are
 * not.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/EdgeCollider.h"

namespace game {

// Lays straight platform pieces along a simplified stroke. Strokes are kept per pointer.
class DrawPlatformsObject : public eng::Component {
public:
    // Matched to a pointer by key, not by its place in the list, so positions may shift as strokes
    // come and go.
    struct DrawLine {
        int key = 0;  // the pointer that draws it
        std::vector<eng::Ref<eng::Entity>> bounds;
        std::vector<eng::Ref<eng::Entity>> joints;
        std::vector<eng::Vec2> points;
        std::vector<eng::Vec2> pointsSimple;
        eng::Ref<eng::phys::EdgeCollider> edgeCollider;
    };
    static constexpr float SimplifyTolerance = 0.05f;

    eng::Ref<eng::Entity> boundsAndJointsParent;
    eng::Ref<eng::Entity> boundTemplate;
    eng::Ref<eng::Entity> jointTemplate;
    eng::Ref<eng::Entity> lineColliderTemplate;
    eng::Ref<eng::Entity> _topPoint;
    eng::Ref<eng::Entity> _bottomPoint;
    float _topY = 0;
    float _bottomY = 0;
    int countLocks = 0;
    // Left out of Describe, unlike the fields above, so it holds run-time state only.
    std::vector<DrawLine> drawLines;

    template <class B>
    static void Describe(B& b) {
        b.Field("boundsAndJointsParent", &DrawPlatformsObject::boundsAndJointsParent)
            .Field("boundTemplate", &DrawPlatformsObject::boundTemplate)
            .Field("jointTemplate", &DrawPlatformsObject::jointTemplate)
            .Field("lineColliderTemplate", &DrawPlatformsObject::lineColliderTemplate)
            .Field("_topPoint", &DrawPlatformsObject::_topPoint)
            .Field("_bottomPoint", &DrawPlatformsObject::_bottomPoint)
            .Field("_topY", &DrawPlatformsObject::_topY)
            .Field("_bottomY", &DrawPlatformsObject::_bottomY)
            .Field("countLocks", &DrawPlatformsObject::countLocks);
    }

    // World points of the pointer (already on the play plane).
    void OnPointerDown(int pointerId, eng::Vec2 world);
    void OnDrag(int pointerId, eng::Vec2 world);
    void OnPointerUp(int pointerId, eng::Vec2 world);

private:
    // A pointer or reference to an element of drawLines goes stale when the vector grows or
    // erases, so don't keep one across either.
    DrawLine* Find(int pointerId);
    void Rebuild(DrawLine& line);
};

}  // namespace game
