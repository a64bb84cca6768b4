/*
 * Pairs the values of the Ease enum with strings spelled like their enumerators.
 */
#pragma once
// The eases by name, for authored fields.
#include "engine/content/FieldTraits.h"
#include "engine/tween/Ease.h"

// The macro receives only the type and the strings, so keep them in the order Ease declares its
// values.
LASSODROP_ENUM_NAMES(eng::tw::Ease, "Default", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
                     "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint",
                     "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc",
                     "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",
                     "OutBounce", "InOutBounce");
