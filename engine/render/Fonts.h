#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng::gfx {

// The game's fonts (DejaVu Sans, regular and bold) from the system, opened once per pixel size.
// LASSODROP_FONT_DIR overrides the folder searched first.
class Fonts {
public:
    // nullptr when the font cannot be found or opened (the reason is logged once).
    static TTF_Font* Get(int pixelSize, bool bold = false);
    // Path of the font file, or empty with the reason in error.
    static std::string FindFile(bool bold, std::string& error);
    static bool Available();
    // Closes every font (call before SDL_ttf shuts down).
    static void Shutdown();
};

}  // namespace eng::gfx
