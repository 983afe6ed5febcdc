// The extended information screen over the shown period, and the change mask it hands back.
#include "app/orvella.h"

void COrvella::ExtendedInformationCommand() {}

void COrvella::ApplyChangeMask(uint32_t, int) {}
