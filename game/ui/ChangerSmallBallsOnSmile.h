#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/SmileChanger.h"

namespace game {

class SmallBall;

// Debug look: the level's small balls come from a face template and grow larger. Switched by the
// stored "SetSmile2PartDebug" (1 = on).
class ChangerSmallBallsOnSmile : public SmileChanger {
public:
    static constexpr const char* KeySmile = "SetSmile2PartDebug";
    static constexpr float SpawnScale = 1.f;
    static constexpr float MinScale = 2.2f;
    static constexpr float MaxScale = 1.1f;

    eng::Ref<SmallBall> smileTemplate;

    template <class B>
    static void Describe(B& b) {
        b.Field("smileTemplate", &ChangerSmallBallsOnSmile::smileTemplate);
    }

    // Applies the stored switch (the debug overlay calls it when the attempt starts).
    void Init(SessionData&) override { Init(); }
    void Init();
    void SetSmile() override;
    bool IsSmile() const { return _isSmile; }

private:
    void Apply();

    bool _isSmile = false;
};

}  // namespace game
