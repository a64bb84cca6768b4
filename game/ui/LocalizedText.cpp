/*
 * Resolves a key to its string and hands it to the virtual Show, the one step that the rich-text
 * class replaces.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/services/HubkitApp.h"

namespace game {

void LocalizedText::FindText() {
    // Searches only while the reference is empty, so a refresh that comes before OnCreate also
    // finds the text.
    if (!_text) _text.Reset(GetComponent<eng::ui::Text>());
}

void LocalizedText::RefreshView() {
    FindText();
    eng::ui::Text* text = _text.Get();
    if (key.empty()) {
        eng::Log::Error("You forgot to set localization key");
        if (text) Show(*text, MissingKeyText);
        return;
    }
    // Without the SDK the key itself is displayed, and both values are left out.
    std::string value = HubkitApp::HasSdk() ? HubkitApp::Sdk().GetLocalizedString(key, _val1, _val2) : key;
    if (text) Show(*text, std::move(value));
}

void LocalizedText::Show(eng::ui::Text& text, std::string value) { text.SetText(std::move(value)); }

void LocalizedRichText::Show(eng::ui::Text& text, std::string value) {
    text.richText = true;
    text.SetText(std::move(value));
    text.ForceRebuild();
}

}  // namespace game
