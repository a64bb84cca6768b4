#include "game/balls/CollisionDetectorOnlyEnter.h"

