/*
 * Shows numbers as copies of a text template, in two separate ways. Spawn makes a new copy per
 * call and gives it one linked tween sequence that ends by destroying it. ShowInPlace keeps a
 * single copy in a reference owned by the caller, which must pass the same reference again to
 * update it and to Hide to remove it.
 */
#include "game/finish/FloatingCounter.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Text3D.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace game {

eng::Entity* FloatingCounter::Spawn(eng::Entity& textTemplate, int number) {
    eng::Scene& scene = textTemplate.GetScene();
    const eng::Vec3 start = textTemplate.GetTransform().Position() + eng::Vec3{0, 1, 0};
    eng::Entity& copy = scene.Instantiate(textTemplate, start, eng::Quat{}, textTemplate.Parent());
    copy.SetActive(true);
    eng::Transform& t = copy.GetTransform();
    // The authored scale and alpha are read before being zeroed, since the tweens below use them
    // as their goals.
    const eng::Vec3 scale = t.LocalScale();
    t.SetLocalScale({0, 0, 0});
    auto* text = copy.GetComponent<eng::gfx::Text3D>();
    float alpha = 1.f;
    if (text) {
        text->SetText(std::to_string(number));
        alpha = text->color.a;
        text->color.a = 0.f;
    }
    eng::Ref<eng::gfx::Text3D> textRef(text);
    // Both lambdas go through the reference at each step, so the fade does nothing once the text
    // is gone.
    auto fade = [textRef](float to, float duration) {
        return eng::tw::To<float>([textRef] { return textRef ? textRef->color.a : 0.f; },
                                  [textRef](float a) {
                                      if (auto* tx = textRef.Get()) tx->color.a = a;
                                  },
                                  to, duration);
    };
    eng::Ref<eng::Entity> copyRef(&copy);
    eng::tw::Sequence seq = eng::tw::NewSequence();
    // Three steps of 0.1, 0.5 and 0.3 seconds follow StartDelay, so the copy lives about one
    // second. Its height above start goes to 1, 2.5 and 5.
    seq.Append(eng::tw::Scale(t, scale * 0.5f, 0.1f))
        .Join(eng::tw::Move(t, start + eng::Vec3{0, 1, 0}, 0.1f))
        .Join(fade(alpha - 0.5f, 0.1f))
        .Append(eng::tw::Scale(t, scale, 0.5f))
        .Join(eng::tw::Move(t, start + eng::Vec3{0, 2.5f, -1}, 0.5f))
        .Join(fade(alpha, 0.2f))
        .Append(eng::tw::Scale(t, eng::Vec3{0, 0, 0}, 0.3f))
        .Join(eng::tw::Move(t, start + eng::Vec3{0, 5, 0}, 0.3f))
        .Join(fade(0.f, 0.3f))
        .AppendCallback([copyRef] {
            if (eng::Entity* e = copyRef.Get(); e && !e->PendingDestroy()) e->GetScene().Destroy(*e);
        });
    seq.SetEase(eng::tw::Ease::OutCubic).SetDelay(StartDelay).SetLink(copy);
    return &copy;
}

bool FloatingCounter::ShowInPlace(eng::Entity& textTemplate, eng::Ref<eng::Entity>& shown, int number) {
    const bool created = !shown;
    if (created) {
        const eng::Vec3 at = textTemplate.GetTransform().Position() + eng::Vec3{0, 1, 0};
        eng::Entity& copy = textTemplate.GetScene().Instantiate(textTemplate, at, eng::Quat{}, textTemplate.Parent());
        copy.SetActive(true);
        shown.Reset(&copy);
    }
    eng::Entity& copy = *shown;
    if (auto* text = copy.GetComponent<eng::gfx::Text3D>()) text->SetText(std::to_string(number));
    if (!created) {
        eng::Transform& t = copy.GetTransform();
        // The pulse starts from the template's scale, not the copy's: a call during a running
        // pulse would otherwise enlarge an already enlarged number.
        const eng::Vec3 scale = textTemplate.GetTransform().LocalScale();
        t.SetLocalScale(scale * 1.15f);
        eng::tw::Scale(t, scale, 0.15f).SetEase(eng::tw::Ease::OutCubic).SetLink(copy);
    }
    return created;
}

void FloatingCounter::Hide(eng::Ref<eng::Entity>& shown) {
    // Clearing the reference makes the next ShowInPlace create a fresh copy.
    if (eng::Entity* e = shown.Get(); e && !e->PendingDestroy()) e->GetScene().Destroy(*e);
    shown.Reset();
}

}  // namespace game
