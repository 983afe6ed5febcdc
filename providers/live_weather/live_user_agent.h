#pragma once
// How the live plug-ins name themselves to the services, as their terms ask: the product, its
// version and a way to reach the maker — "Nimbrelle/<version> (+<contact>)". The contact is a
// build setting (NIMBRELLE_CONTACT), by default the maker's home page.
#include <string>

std::string LiveUserAgent();
