// The report dialog: the city's stored days, one of which may be chosen.
#include "app/orvella.h"

int COrvella::RunReportDialog() {
    return 0;
}
