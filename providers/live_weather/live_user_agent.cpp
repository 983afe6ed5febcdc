/*
 * Builds the identifying user agent from the program version and a contact, which falls back to
 * the maker's home page when the build setting is empty.
 */
#include "providers/live_weather/live_user_agent.h"

#include "common/error_report.h"

#ifndef NIMBRELLE_CONTACT
#define NIMBRELLE_CONTACT ""
#endif

std::string LiveUserAgent() {
    std::string contact = NIMBRELLE_CONTACT;
    if (contact.empty()) contact = "https://www.quorvane.com/";
    return std::string("Nimbrelle/") + kProgramVersion + " (+" + contact + ")";
}
