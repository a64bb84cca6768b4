#include "game/balls/CollisionDetector.h"

