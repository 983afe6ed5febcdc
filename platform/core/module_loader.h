#pragma once
// Dynamic libraries. Only absolute paths are loaded (a bare name would search the library
// path), and a file or folder that another user could change is refused: a plug-in runs with
// the user's rights. Refused: writable by every user, owned by someone other than the user or
// root, or group-writable for a group other than the user's own private group.
#include <string>

namespace platform {

// Loads a module (RTLD_NOW | RTLD_LOCAL). Null on failure; *error (when given) says why.
void* LoadModule(const std::string& absolutePath, std::string* error = nullptr);
// The address of an exported symbol, or null.
void* ModuleSymbol(void* module, const char* name);
void FreeModule(void* module);
// Full path of the module that contains the given address (the program when null).
std::string ModulePathOf(const void* address);
// Full path of the running executable.
std::string ExecutablePath();

}  // namespace platform
