// "Browse on WWW...": a panorama from the maker's gallery for the current city.
#include "app/orvella.h"

void COrvella::BrowsePanoramaOnWebCommand() {}
