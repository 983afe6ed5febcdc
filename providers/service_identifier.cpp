/*
 * Checks each byte of an identifier; any byte other than an ASCII letter, digit, '-' or '_', such
 * as '/' or a UTF-8 byte, rejects it.
 */
#include "providers/service_identifier.h"

bool IsServiceIdentifier(std::string_view id) {
    if (id.empty()) return false;
    for (const char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
    }
    return true;
}
