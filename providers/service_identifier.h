#pragma once
// Location identifiers that a service's search page gives and its page addresses carry.
#include <string_view>

// True for a non-empty identifier of ASCII letters, digits, '-' and '_': what the services'
// location and city codes are made of, and nothing that could alter the address it goes into.
bool IsServiceIdentifier(std::string_view id);
