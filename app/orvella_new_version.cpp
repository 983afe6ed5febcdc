// The new-version check after a refresh and on the user's request.
#include "app/orvella.h"

void COrvella::CheckForNewVersion(bool) {}
