/*
 * Switches a material between its own look and a keyed one, starting from the stored setting.
 * Apply and OnDisable both rely on the texture and colour that OnCreate saved.
 */
#include "game/ui/ChromaKey.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "game/data/GameData.h"

namespace game {

void ChromaKey::OnCreate() {
    if (GameData::HasInst()) _isChanged = GameData::Inst().GetPrefsStore().GetInt(ChromaKeyDebug, 0) == 1;
    // Read before Apply, which may overwrite both; afterwards the null texture and black would be
    // saved as the originals.
    if (material) {
        _texture = material->MainTexture();
        _baseColor = material->GetColor(LightColor);
    }
    Apply();
}

void ChromaKey::Apply() {
    if (!material) return;
    material->SetMainTexture(_isChanged ? nullptr : _texture);
    material->SetColor(LightColor, _isChanged ? eng::Color{0, 0, 0, 1} : _baseColor);
}

void ChromaKey::OnDisable() {
    if (!material) return;
    material->SetMainTexture(_texture);
    material->SetColor(LightColor, _baseColor);
}

void ChromaKey::ChangeColor() {
    _isChanged = !_isChanged;
    if (GameData::HasInst()) GameData::Inst().GetPrefsStore().SetInt(ChromaKeyDebug, _isChanged ? 1 : 0);
    Apply();
}

}  // namespace game
