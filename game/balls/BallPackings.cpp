/*
 * Registers two placement functions with the template loader by name. Each turns an item's index
 * into an offset from the origin, without any state between calls.
 */
#include "game/balls/BallPackings.h"

#include <cmath>

#include "engine/content/TemplateLoader.h"

namespace game {

void RegisterBallPackings() {
    eng::TemplateLoader::AddGridPattern("hex", {true, [](int i, int, int columns, eng::Vec2 spacing) {
                                                    // With 5 columns and spacing 1, item 7 is row 1,
                                                    // column 2, and lands at (0.5, 0.866). That height
                                                    // factor, half the root of 3, puts neighbours in
                                                    // adjacent rows one spacing apart.
                                                    const int row = i / columns, col = i % columns;
                                                    const float shift = row % 2 == 1 ? 0.5f : 0.f;
                                                    const float centre = static_cast<float>(columns - 1) * 0.5f;
                                                    return eng::Vec2{(static_cast<float>(col) + shift - centre) * spacing.x,
                                                                     static_cast<float>(row) * spacing.y * 0.8660254f};
                                                }});
    eng::TemplateLoader::AddGridPattern("disc", {false, [](int i, int, int, eng::Vec2 spacing) {
                                                     // The root keeps the density even as the disc grows;
                                                     // the golden angle below keeps items from lining up
                                                     // in spokes.
                                                     const float r = spacing.x * 0.525f * std::sqrt(static_cast<float>(i) + 0.5f);
                                                     const float a = static_cast<float>(i) * 2.39996323f;
                                                     return eng::Vec2{r * std::cos(a), r * std::sin(a)};
                                                 }});
}

}  // namespace game
