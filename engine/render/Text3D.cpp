#include "engine/render/Text3D.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(eng::gfx::Text3D, "Text3D");
