// The rename dialog: the city's alias, edited over the header.
#include "app/orvella.h"

void COrvella::RenameCityCommand() {}
