/*
 * Cleans a version file's answer, checks its shape and compares it with the program's own version
 * number by number; FetchVersionAnswer only fetches the raw text. Judging always passes the answer
 * through VersionFromAnswer first.
 */
#include "app/new_version_check.h"

#include <array>
#include <cstdint>

#include "common/http_transfer.h"
#include "common/maker_servers.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Nine digits stay below 1,000,000,000, under the int32 limit of 2,147,483,647.
constexpr size_t kMaxDigits = 9;  // fits an int32 without overflow

// Up to four numbers; missing ones count as 0. Only called on text that passed the check.
std::array<int32_t, 4> Components(const std::string& version) {
    std::array<int32_t, 4> numbers{};
    size_t index = 0;
    for (char c : version) {
        if (c == '.') {
            ++index;
        } else if (c >= '0' && c <= '9' && index < numbers.size()) {
            numbers[index] = numbers[index] * 10 + (c - '0');
        }
    }
    return numbers;
}

bool IsBeta(const std::string& version) {
    return !version.empty() && version.back() == 'b';
}

}  // namespace

std::optional<std::string> VersionFromAnswer(const std::string& answer) {
    std::string text = answer;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    text = text.substr(begin, end - begin);

    // A trailing "b" is left out of the check; "b" alone leaves no digits and is rejected.
    const size_t body = IsBeta(text) ? text.size() - 1 : text.size();
    int components = 1;
    size_t digits = 0;
    for (size_t i = 0; i < body; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > kMaxDigits) return std::nullopt;
        } else if (c == '.' && digits > 0 && components < 4) {
            ++components;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    // Empty text or a trailing dot, as in "1.", ends with no digits.
    if (digits == 0) return std::nullopt;
    return text;
}

VersionVerdict JudgeVersionAnswer(const std::string& ownVersion, const std::string& answer) {
    const std::optional<std::string> received = VersionFromAnswer(answer);
    if (!received) return VersionVerdict::NoAnswer;
    // A release program compares beta answers as usual.
    if (IsBeta(ownVersion) && !IsBeta(*received)) return VersionVerdict::UpToDate;
    // std::array compares element by element, so 1.10 beats 1.9, and an equal version is UpToDate.
    return Components(*received) > Components(ownVersion) ? VersionVerdict::Newer
                                                          : VersionVerdict::UpToDate;
}

std::string FetchVersionAnswer() {
    return HttpGetTextWithin(VersionFileUrl(), kVersionDeadlineMs, kVersionAnswerCap);
}
