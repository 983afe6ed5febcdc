// The version server's answer (judged against a fixed own version, as the program does). A
// version taken from it is a version again when read once more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/new_version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> version = VersionFromAnswer(answer);
    const VersionVerdict verdict = JudgeVersionAnswer("1.0.1.199", answer);
    if (version.has_value() != (verdict != VersionVerdict::NoAnswer)) std::abort();
    if (version && VersionFromAnswer(*version) != version) std::abort();
    return 0;
}
