#include "game/mechanics/Rotator.h"

