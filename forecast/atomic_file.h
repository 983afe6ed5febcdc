#pragma once
// Replacing a file so that readers and a crash only ever see the old or the new content: the
// bytes go to a temporary file in the same folder, are flushed to disk, and the temporary file
// is renamed over the target.
#include <string>

// Temporary files are named target + kAtomicTempSuffix + six random characters.
inline constexpr const char* kAtomicTempSuffix = ".tmp-";

// Writes bytes to path atomically; false (and the old file untouched) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// Removes temporary files left by writers of path that died mid-write. Call only while holding
// the lock that every writer of path takes.
void RemoveStaleTempFiles(const std::string& path);
