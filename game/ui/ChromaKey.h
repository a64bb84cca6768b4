#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::gfx {
class Material;
}
namespace eng::ui {
class Sprite;
}

namespace game {

// A debug switch for captures: while on (stored under "ChromaKeyDebug" as 1), the material has no main
// texture and a black light colour, so the backdrop can be keyed out. The material's texture and colour
// are put back when this is disabled.
class ChromaKey : public eng::Component {
public:
    static constexpr std::string_view ChromaKeyDebug = "ChromaKeyDebug";
    static constexpr std::string_view LightColor = "_LightColor";

    std::shared_ptr<eng::gfx::Material> material;

    template <class B>
    static void Describe(B& b) {
        b.Field("material", &ChromaKey::material);
    }

    void OnCreate() override;
    void OnDisable() override;
    void ChangeColor();
    bool IsChanged() const { return _isChanged; }

private:
    void Apply();

    eng::ui::Sprite* _texture = nullptr;  // pictures live for the run
    eng::Color _baseColor = eng::Color::White();
    bool _isChanged = false;
};

}  // namespace game
