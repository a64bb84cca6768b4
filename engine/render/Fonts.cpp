/*
 * Finds the DejaVu font files on disk, opens them through SDL_ttf and keeps them in one cache
 * shared by the whole process. Get looks in the cache first, then starts SDL_ttf if it is not
 * running, then searches the folders through FindFile. A font that fails is cached too, as null,
 * so a missing file costs one search and not one per call. Shutdown empties the cache, and a later
 * Get fills it again.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace eng::gfx {
namespace {
struct FontCache {
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    bool ttfStarted = false;
    // Shared by all sizes and weights and kept by Close, so only the first failure is logged.
    bool reported = false;
    ~FontCache() { Close(); }
    void Close() {
        for (auto& [key, font] : fonts)
            if (font && TTF_WasInit()) TTF_CloseFont(font);
        fonts.clear();
        // The fonts must be closed before this, while the library is still up. Only a TTF_Init
        // made by Get is matched here; one made elsewhere stays in force.
        if (ttfStarted && TTF_WasInit()) TTF_Quit();
        ttfStarted = false;
    }
};
FontCache& Cache() {
    static FontCache cache;
    return cache;
}
}  // namespace

std::string Fonts::FindFile(bool bold, std::string& error) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("LASSODROP_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"})
        dirs.emplace_back(d);
    // With an error code, a missing folder counts as no match instead of throwing.
    std::error_code ec;
    for (const auto& d : dirs) {
        auto p = std::filesystem::path(d) / file;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    error = std::string("font ") + file +
            " not found: install the package fonts-dejavu-core (or set LASSODROP_FONT_DIR to a folder holding it)";
    return {};
}

bool Fonts::Available() {
    std::string error;
    return !FindFile(false, error).empty();
}

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    FontCache& c = Cache();
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            if (!c.reported) Log::Error(std::string("text disabled: SDL_ttf did not start: ") + TTF_GetError());
            c.reported = true;
            // Nothing is cached here, so the next call tries to start SDL_ttf again.
            return nullptr;
        }
        c.ttfStarted = true;
    }
    std::string error;
    std::string path = FindFile(bold, error);
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) error = "cannot open " + path + ": " + TTF_GetError();
    }
    if (!font) {
        if (!c.reported) Log::Error("text disabled: " + error);
        c.reported = true;
    }
    c.fonts[key] = font;
    return font;
}

void Fonts::Shutdown() { Cache().Close(); }

}  // namespace eng::gfx
