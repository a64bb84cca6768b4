#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/ui/SmileChanger.h"
#include "engine/routines/Routine.h"

namespace eng {
class Entity;
}
namespace eng::gfx {
class SpriteRenderer;
}

namespace game {

class BigBall;

// Debug look: the first big ball of the lasso chunk wears a face that smiles once the lasso holds it,
// beams when it bursts and frowns when it fails. Switched by the stored "SetSmileDebug" (1 = on).
class ChangerBallOnSmile : public SmileChanger {
public:
    static constexpr const char* KeySmile = "SetSmileDebug";
    static constexpr float ApplyDelay = 0.02f;

    eng::Ref<eng::Entity> smileTemplate;  // carries a SpriteRenderer
    eng::Ref<eng::ui::Sprite> angrySmileSprite;
    eng::Ref<eng::ui::Sprite> happySmileSprite;
    eng::Ref<eng::ui::Sprite> finalSmileSprite;

    template <class B>
    static void Describe(B& b) {
        b.Field("smileTemplate", &ChangerBallOnSmile::smileTemplate)
            .Field("angrySmileSprite", &ChangerBallOnSmile::angrySmileSprite)
            .Field("happySmileSprite", &ChangerBallOnSmile::happySmileSprite)
            .Field("finalSmileSprite", &ChangerBallOnSmile::finalSmileSprite);
    }

    void Start() override;
    // Flips the stored switch; turning it on puts the face on at once.
    void SetSmile() override;
    bool IsSmile() const { return _isSmile; }
    eng::gfx::SpriteRenderer* GetSmileRenderer() const { return _smileRenderer.Get(); }

private:
    eng::Routine ApplyLater();
    void ApplySmile();
    void Show(const eng::Ref<eng::ui::Sprite>& sprite);

    eng::Ref<eng::gfx::SpriteRenderer> _smileRenderer;
    bool _isSmile = false;
    eng::Subscription _inside, _final, _failure;
};

}  // namespace game
