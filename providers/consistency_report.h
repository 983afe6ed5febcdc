#pragma once
// The plug-in's only report: "ERROR_CHECK_FOR_CONSISTENCY" with the failed tests, sent with the
// plug-in's build number as the version by a blocking GET (the answer is not read).
#include <string>

void SendConsistencyReport(const std::string& buildNumber, const std::string& errorData);
