#include "game/mechanics/RotatorBalk.h"

