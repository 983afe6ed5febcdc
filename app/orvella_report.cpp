// The report dialog: the city's stored days, one of which may be chosen.
#include "app/orvella.h"
#include "ui/dialogs/dlg_report.h"

int COrvella::RunReportDialog() {
    const LocationRecord* current = locations_.Current();
    if (current == nullptr) return 0;
    return CDlgReport::Run(*current, MakePanelContext());
}
