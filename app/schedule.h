#pragma once
// The 30-minute schedule tick: starts the updater when the chosen interval has passed since the
// last automatic update, and restarts the program after midnight so that the first of the seven
// days is always today.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/system_time.h"

// Minutes from `since` to `now`, rounded (seconds / 60 + 0.5, truncated; negative when `since`
// lies in the future). Returns false when either record is not a real time.
bool ElapsedMinutes(const SystemTime& now, const SystemTime& since, int64_t* minutes);

// Minutes after which AutoUpdating code is due; 0 for "never" and unknown codes.
int UpdateIntervalMinutes(uint32_t autoUpdatingCode);

// Whether the updater is due now, from AutoUpdating and UpdateTime of the product key.
bool IsAutoUpdateDue(const SystemTime& now);

// How the tick starts programs; the real one starts detached processes.
struct ProgramStarter {
    std::function<bool(const std::string& program, const std::vector<std::string>& args)> start;
};
ProgramStarter DetachedStarter();

// One schedule tick: starts updaterPath when due, programPath after midnight; lastTick is
// updated to now.
void ScheduleTick(const SystemTime& now, SystemTime& lastTick, bool frameHidden,
                  const std::string& updaterPath, const std::string& programPath,
                  const ProgramStarter& starter);
