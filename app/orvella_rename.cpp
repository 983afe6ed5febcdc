// The rename dialog: the city's alias, edited over the header.
#include "app/orvella.h"
#include "common/registry.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dlg_rename.h"

void COrvella::RenameCityCommand() {
    const LocationRecord* current = locations_.Current();
    if (current == nullptr || current->noCity || OpenDialogCount() > 0) return;
    const std::string keyPath = current->keyPath;
    std::string alias = current->alias;
    if (!CDlgRename::Run(alias)) return;
    RegWriteString(HKEY_CURRENT_USER, keyPath, "LocationAlias", alias);
    // The list may have been reloaded while the dialog ran: the renamed city is found by key.
    LocationRecord* renamed = locations_.Current();
    if (renamed == nullptr || renamed->keyPath != keyPath) return;
    renamed->alias = alias;
    // The header and the tray tip show the new name.
    ShowPanels(nav_.day(), nav_.period());
}
