#pragma once
// The main program's log ("logMain"), one per process, and its error reports.
#include "common/error_log.h"

CErrorLog& MainLog();
