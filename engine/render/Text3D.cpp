#include "engine/render/Text3D.h"

