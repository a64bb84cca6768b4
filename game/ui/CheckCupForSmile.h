#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Transform;
}
namespace eng::gfx {
class SpriteRenderer;
}

namespace game {

// Debug look: a face that smiles near the level's finish cup and frowns once it leaves it.
class CheckCupForSmile : public eng::Component {
public:
    enum class State { Idle = 0, Happy = 1, Angry = 2 };
    static constexpr const char* CupName = "FinishTriggerCup";
    static constexpr float HappyDistance = 15;

    eng::Ref<eng::ui::Sprite> spriteHappy;
    eng::Ref<eng::ui::Sprite> spriteIdle;
    eng::Ref<eng::ui::Sprite> spriteAngry;

    template <class B>
    static void Describe(B& b) {
        b.Field("spriteHappy", &CheckCupForSmile::spriteHappy)
            .Field("spriteIdle", &CheckCupForSmile::spriteIdle)
            .Field("spriteAngry", &CheckCupForSmile::spriteAngry);
    }

    void Start() override;
    void Update(float dt) override;
    State GetState() const { return _state; }
    // The state that follows `state` at distance d from the cup.
    static State Next(State state, float d);

private:
    void SetState(State state);

    eng::Ref<eng::Entity> _cupTransform;
    eng::Ref<eng::gfx::SpriteRenderer> _spriteRenderer;
    State _state = State::Idle;
};

}  // namespace game
