/*
 * Supplies the one-frame routine that a burst runs while haptics are off.
 */
#include "game/services/HapticServiceEmpty.h"

namespace game {

eng::Routine HapticServiceEmpty::MakeBallsBurstWait() { co_await eng::wait::NextFrame(); }

}  // namespace game
