#pragma once
// Whether the maker offers a newer program: the version file's answer, cleaned and judged
// against this program's own version.
#include <optional>
#include <string>

// The deadline and size cap of the version request: the window waits for it.
constexpr int kVersionDeadlineMs = 10000;
constexpr unsigned kVersionAnswerCap = 256;

// The version text of an answer: white space, line ends and a leading byte-order mark removed.
// Nothing when what is left is no version ("1", "1.0.2.0", "1.2b": up to four dot-separated
// numbers of at most nine digits, optionally followed by "b") — an empty body or a captive
// portal's page is no answer.
std::optional<std::string> VersionFromAnswer(const std::string& answer);

enum class VersionVerdict { NoAnswer, UpToDate, Newer };

// Judges a received answer against the program's own version. A beta program ("...b") only
// takes beta builds as newer.
VersionVerdict JudgeVersionAnswer(const std::string& ownVersion, const std::string& answer);

// Fetches the version file from the maker's version server (blocking, within the deadline);
// empty when there was no answer.
std::string FetchVersionAnswer();
