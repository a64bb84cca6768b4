#include "game/mechanics/Rotator3D.h"

