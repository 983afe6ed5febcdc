#pragma once
// The gallery of the maker's panoramas or skins: the content server's list as a two-column
// grid of tiles that the finger scrolls like the other dialogs, each tile's thumbnail fetched
// in the background, one at a time. A tap on a tile chooses its item and closes the gallery.
//
// Thumbnails go into a folder of the dialog's own (readable by this user only) that is removed
// with the dialog; a transfer still running at the close is aborted first. A thumbnail that
// fails is reported once per run and the next tile's follows: no final status leaves the rest
// waiting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/maker_servers.h"
#include "platform/core/private_folder.h"
#include "ui/dialogs/cdlg.h"
#include "ui/dialogs/gallery_panel.h"

struct HttpTransfer;

class CDlgGallery : public CDlg {
  public:
    // Runs the gallery of a kind and returns the chosen item's file name as the list names it
    // ("Harbour.jpg", "Aqua.zip"), empty when nothing was chosen (also left in
    // GalleryChosenItem()).
    static std::string Run(ContentKind kind, bool overDesktop);
    // The gallery being run, or null.
    static CDlgGallery* Running();

    CDlgGallery(ContentKind kind, bool overDesktop);
    ~CDlgGallery() override;

    // Fetches the list (blocking, within a deadline) and builds and lays out the tiles.
    void LoadList();

    intptr_t OnInitDialog(platform::Window* window) override;
    // A thumbnail transfer still running is aborted and freed before the window goes.
    void OnLoopEnded() override;
    // Up and Down push the grid; a wheel turn does the same.
    intptr_t OnKeyDown(uint32_t key, intptr_t lParam) override;
    intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) override;
    void OnPanelClick(int index) override;

    const std::vector<std::unique_ptr<CGalleryPanel>>& tiles() const { return tiles_; }
    // The tile whose thumbnail is being fetched; tiles().size() when all are done.
    size_t fetchIndex() const { return fetchIndex_; }
    const std::string& thumbnailFolder() const { return folder_.path(); }

  private:
    // Places the tiles' rows in a column between header and bar.
    void LayoutTiles();
    // Starts the transfer of the next tile's thumbnail that can be started.
    void FetchNextThumbnail();
    void OnThumbnailStatus(uint32_t status, HttpTransfer* transfer);
    void StopTransfer();

    ContentKind kind_;
    std::vector<std::unique_ptr<CGalleryPanel>> tiles_;
    size_t fetchIndex_ = 0;
    HttpTransfer* transfer_ = nullptr;  // owned
    uint32_t statusMessage_ = 0;
    bool reported_ = false;  // one thumbnail report per run
    platform::PrivateFolder folder_{"nimbrelle-gallery"};
};

// The item chosen in the last gallery run; empty when nothing was chosen.
const std::string& GalleryChosenItem();
