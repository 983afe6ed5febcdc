/*
 * Gives every caller the same log, built on the first call.
 */
#include "app/main_log.h"

CErrorLog& MainLog() {
    static CErrorLog log("logMain");
    return log;
}
