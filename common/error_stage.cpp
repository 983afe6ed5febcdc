/*
 * Stores the error stage as two settings values under the product key, with operations to set,
 * extend, clear and take it.
 */
#include "common/error_stage.h"

#include "common/registry.h"

void SetErrorStage(const std::string& code, const std::string& data) {
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LastError", code);
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LastErrorData", data);
}

void AppendErrorStage(const std::string& text) {
    std::string code;
    // When LastError cannot be read, nothing is written.
    if (!RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &code)) return;
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LastError", code + "->" + text);
}

void ClearErrorStage() {
    SetErrorStage("", "");
}

bool TakeErrorStage(std::string* code, std::string* data) {
    std::string c, d;
    if (!RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &c)) return false;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LastErrorData", &d);
    // Cleared before the values are handed back, so each stage is taken only once.
    ClearErrorStage();
    if (code) *code = c;
    if (data) *data = d;
    return true;
}
