/*
 * Defines the default limits and points Current at them, so writing through Current changes
 * Default too.
 */
#include "game/balls/ObjectsSizeSettings.h"

namespace game {

ObjectsSizeSettings ObjectsSizeSettings::Default{};
ObjectsSizeSettings* ObjectsSizeSettings::Current = &ObjectsSizeSettings::Default;

}  // namespace game
