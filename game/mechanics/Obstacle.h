#pragma once
#include <set>

#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"

namespace game {

class ILassoGameController;

enum class ObstacleType { Spike = 0, SmoothQuad = 1, SmoothLong = 2 };

// An obstacle of the lasso chunk: once caught inside the loop, rope pressure on it (or a big ball hitting
// it) ends the lasso; a spike cuts the rope.
class Obstacle : public eng::Component {
public:
    ObstacleType type = ObstacleType::SmoothQuad;
    float zPos = 0;

    template <class B>
    static void Describe(B& b) {
        b.Field("type", &Obstacle::type).Field("zPos", &Obstacle::zPos);
    }

    void SetCriticalContact(ILassoGameController* controller);
    bool IsCritical() const { return _isCritical; }
    ObstacleType GetObstacleType() const { return type; }
    // Moves the obstacle and its collider children to the layer; the critical collider keeps its own.
    void SetLayerRecursively(int layer);
    int GetRopeContactsAmount() const { return static_cast<int>(objectsInContact.size()); }

    void OnCreate() override;
    void PhysicsStep(float fixedDt) override;
    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnContactExit(const eng::phys::Collision& collision) override;

private:
    int _minContactsToBreak = 4;
    float _minTimeToBreak = 0.25f;
    float _criticalTimeElapsed = 0;
    bool _triggered = false;
    int _lassoElementLayer = -1;
    std::set<std::uint64_t> objectsInContact;
    bool _isCritical = false;
    bool _isFail = false;
    ILassoGameController* _controller = nullptr;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::ObstacleType, "Spike", "SmoothQuad", "SmoothLong");
