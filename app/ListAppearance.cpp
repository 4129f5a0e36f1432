/*
 * Light appearance gives white; dark gives {30,30,30} with reduced transparency, else {41,38,32}.
 */
#include "app/ListAppearance.h"

namespace tandrel {

Rgb ListBackground(bool darkAppearance, bool reduceTransparency)
{
    if (!darkAppearance)
        return {255, 255, 255};
    return reduceTransparency ? Rgb{30, 30, 30} : Rgb{41, 38, 32};
}

} // namespace tandrel
