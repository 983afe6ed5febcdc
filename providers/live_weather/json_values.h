#pragma once
// Reading values out of a service's JSON answer without trusting its shape: a member that is
// missing or of another type reads as absent, never as an exception.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::json;

// The answer parsed, or a discarded value (is_discarded()) when it is no JSON.
Json ParseJson(std::string_view text);
// The member of an object; a null value when json is no object or has no such member.
const Json& Member(const Json& json, const char* key);
// A finite number, else nothing.
std::optional<double> JsonNumber(const Json& value);
// A string, else "".
std::string JsonString(const Json& value);
// The element of an array, null when json is no array or too short.
const Json& Element(const Json& json, size_t index);
