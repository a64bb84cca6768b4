#include "game/balls/SmallBallStyle.h"

namespace game {

namespace {
std::vector<const SmallBallStyle*>& SelectedStyles() {
    static std::vector<const SmallBallStyle*> styles;
    return styles;
}
}  // namespace

const std::vector<const SmallBallStyle*>& SmallBallStyle::Selected() { return SelectedStyles(); }
void SmallBallStyle::SetSelected(std::vector<const SmallBallStyle*> styles) { SelectedStyles() = std::move(styles); }

}  // namespace game
