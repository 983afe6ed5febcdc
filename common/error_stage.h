#pragma once
// The error stage: a code stored in the settings (LastError, LastErrorData under the product
// key) before a risky operation and cleared at its normal end, so that a code left behind
// tells the next start what failed.
#include <string>

void SetErrorStage(const std::string& code, const std::string& data);
// LastError + "->" + text, only when a stage is set.
void AppendErrorStage(const std::string& text);
// Writes both values as empty strings.
void ClearErrorStage();
// When a stage is set: reads its code and data, clears both values and returns true.
bool TakeErrorStage(std::string* code, std::string* data);
