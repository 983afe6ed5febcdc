/*
 * Rounds a pixel distance at the panel context's scale, half up.
 */
#include "ui/controls/panel_context.h"

#include <cmath>

int PanelContext::Scaled(double pixels) const {
    return static_cast<int>(std::floor(pixels * scale + 0.5));
}
