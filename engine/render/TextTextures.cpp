/*
 * Turns strings into textures through SDL_ttf and keeps them in a map for later draws. Get stamps
 * an entry with the current frame number; EndFrame advances that number and drops entries whose
 * stamp is too old. Release or a change of renderer empties the map, so a pointer from Get must
 * not be held past any of these.
 */
#include "engine/render/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Fonts.h"

namespace eng::gfx {

const TextTextures::Entry* TextTextures::Get(SDL_Renderer* renderer, const std::string& text, int pixelSize,
                                             bool bold) {
    if (text.empty() || !renderer) return nullptr;
    if (renderer != _renderer) {
        _entries.clear();
        _renderer = renderer;
    }
    // The separator keeps digits at the end of the text apart from the number, which packs size
    // and weight: 24 regular gives 48, 24 bold gives 49.
    _key.assign(text);
    _key.push_back('\x1f');
    _key.append(std::to_string(pixelSize * 2 + (bold ? 1 : 0)));
    auto it = _entries.find(_key);
    if (it == _entries.end()) {
        Entry entry;
        TTF_Font* font = Fonts::Get(pixelSize, bold);
        if (!font && bold) font = Fonts::Get(pixelSize, false);
        if (font)
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        // A failure is stored too, with a null texture, so it is not retried while the text keeps
        // being asked for.
        it = _entries.emplace(_key, entry).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextTextures::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry stamped 10 goes when the counter reaches 131.
        if (_frame - it->second.lastUsed > KeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextures::Release() {
    for (auto& [key, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    _entries.clear();
}

}  // namespace eng::gfx
