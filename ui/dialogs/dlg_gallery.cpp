/*
 * Runs the gallery of panoramas or skins modally. Run clears the previous choice, makes this
 * dialog the Running() one while restoring any outer one afterwards, fetches and parses the list
 * with a 10 s deadline, and builds one tile per item, two to a row. OnInitDialog starts the first
 * thumbnail transfer; each final status, arriving as statusMessage_, completes that tile and
 * starts the next, so at most one transfer exists and transfer_ owns it. A tap stores the tile's
 * file name in g_chosen and ends the dialog with 1; the loop's end aborts any transfer still
 * running.
 */
#include "ui/dialogs/dlg_gallery.h"

#include <unistd.h>

#include "common/error_stage.h"
#include "common/gallery_list.h"
#include "common/http_transfer.h"
#include "graphics/image_cache.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "skin/language.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_math.h"

namespace {

// Outlives the dialog so GalleryChosenItem() can read the last choice after Run returns.
std::string g_chosen;
CDlgGallery* g_running = nullptr;

// The list is a short text the window waits for.
constexpr int kListDeadlineMs = 10000;

}  // namespace

const std::string& GalleryChosenItem() {
    return g_chosen;
}

std::string CDlgGallery::Run(ContentKind kind, bool overDesktop) {
    g_chosen.clear();
    CDlgGallery dialog(kind, overDesktop);
    // Saved and put back so a gallery run from inside another leaves Running() pointing at the
    // outer one afterwards.
    CDlgGallery* outer = g_running;
    g_running = &dialog;
    dialog.LoadList();
    dialog.DoModal();
    g_running = outer;
    return g_chosen;
}

CDlgGallery* CDlgGallery::Running() {
    return g_running;
}

CDlgGallery::CDlgGallery(ContentKind kind, bool overDesktop)
    : CDlg("Nimbrelle",
           kind == ContentKind::Panoramas ? GetString("panoramasWWW", "Panoramas on the Internet")
                                          : GetString("skinsWWW", "Skins on the Internet"),
           false, GetString("menubarCancel", "CANCEL"), "", overDesktop),
      kind_(kind) {
    SetErrorStage(
        kind == ContentKind::Panoramas ? "ERROR_DLG_FAILED_PANORAMAS" : "ERROR_DLG_FAILED_SKINS",
        "");
    statusMessage_ = InternetStatusMessage();
}

CDlgGallery::~CDlgGallery() {
    // panels_ holds raw pointers into tiles_, which is destroyed before the base part; clearing it
    // first leaves no dangling entries.
    panels_.clear();
    // The folder goes with its thumbnails when folder_ is destroyed.
}

void CDlgGallery::OnLoopEnded() {
    StopTransfer();
}

void CDlgGallery::LoadList() {
    platform::SetAppCursor(platform::CursorShape::Wait);
    // Cleared before tiles_ because it points into it.
    panels_.clear();
    tiles_.clear();
    const std::string text =
        HttpGetTextWithin(ContentListUrl(kind_), kListDeadlineMs, kGalleryListCap);
    const std::vector<GalleryItem> items = ParseGalleryList(text);
    for (size_t i = 0; i < items.size(); ++i)
        tiles_.push_back(std::make_unique<CGalleryPanel>(kind_, static_cast<int>(i), items[i],
                                                         displayWidth_, scale_));
    LayoutTiles();
    platform::SetAppCursor(platform::CursorShape::Arrow);
}

void CDlgGallery::LayoutTiles() {
    panels_.clear();
    if (tiles_.empty()) return;
    // Every row takes the first tile's height and there are ceil(n / 2) rows: 5 tiles give 3 rows,
    // tiles 0 and 1 in row 0 and tile 4 alone in row 2.
    const int rowHeight = tiles_.front()->rect().height;
    const std::vector<int> rows((tiles_.size() + 1) / 2, rowHeight);
    const ColumnLayout layout = LayoutColumn(rows, header_.rect().y, header_.rect().height,
                                             menuBar_.rect().y, displayWidth_, scale_);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        Area r = tiles_[i]->rect();
        // Only y is set from the layout; each tile keeps its own x, which places it in its column.
        r.y = layout.ys[i / 2];
        tiles_[i]->SetRect(r);
        panels_.push_back(tiles_[i].get());
    }
    inertia_.contentTop = layout.contentTop;
    inertia_.contentBottom = layout.contentBottom;
    inertia_.bounce = true;
    indicator_ = layout.indicator;
    mirrorLine_ = layout.mirrorLine;
}

intptr_t CDlgGallery::OnInitDialog(platform::Window* window) {
    const intptr_t result = CDlg::OnInitDialog(window);
    FetchNextThumbnail();
    return result;
}

void CDlgGallery::FetchNextThumbnail() {
    // An empty path means no thumbnail folder exists, so every tile is skipped.
    if (folder_.path().empty()) fetchIndex_ = tiles_.size();  // nowhere to put thumbnails
    // A transfer that cannot be started moves on to the next tile instead of stopping the chain;
    // fetchIndex_ is left on the tile in flight.
    for (; fetchIndex_ < tiles_.size(); ++fetchIndex_) {
        const CGalleryPanel& tile = *tiles_[fetchIndex_];
        // The file is named by the tile: a name from the list never becomes a local path.
        const std::string dest = folder_.path() + "thumb" + std::to_string(fetchIndex_);
        transfer_ = StartFileTransfer(ContentThumbUrl(kind_, tile.file()), dest,
                                      dialogWindow().notifyTarget(), 0, 0);
        if (transfer_) return;
    }
}

void CDlgGallery::StopTransfer() {
    if (!transfer_) return;
    AbortTransfer(transfer_);
    FreeTransfer(transfer_);
    transfer_ = nullptr;
}

void CDlgGallery::OnThumbnailStatus(uint32_t status, HttpTransfer* transfer) {
    // Ignores statuses from a transfer other than the current one and any arriving after the last
    // tile.
    if (!transfer || transfer != transfer_ || fetchIndex_ >= tiles_.size()) return;
    if (status == kHttpProgress || status == kHttpAborted) return;
    CGalleryPanel& tile = *tiles_[fetchIndex_];
    // Copied before FreeTransfer below releases the transfer.
    const std::string path = transfer->destPath;
    bool shown = false;
    if (status == kHttpComplete) {
        if (CSurface* thumb =
                ImageCache().GetImageFile(path, tile.ThumbWidth(), tile.ThumbHeight())) {
            tile.SetThumbnail(*thumb);
            ImageCache().ReleaseImage(path);
            shown = true;
        }
        ::unlink(path.c_str());
    }
    // A write failure is a local problem and is not reported to the maker.
    if (!shown && status != kHttpWriteFailed && !reported_) {
        // A missing or broken thumbnail is the server's to fix: tell the maker once.
        reported_ = true;
        ReportDialogError(kind_ == ContentKind::Panoramas ? "ERROR_CANT_RETRIEVE_PANORAMA_THUMB"
                                                          : "ERROR_CANT_RETRIEVE_SKIN_THUMB",
                          ThumbnailName(tile.file()) + " " + transfer->url,
                          static_cast<int32_t>(transfer->lastError.load()));
    }
    // Freeing, advancing and starting the next fetch here, for every final status, keeps one
    // failure from leaving later tiles without thumbnails.
    FreeTransfer(transfer_);
    transfer_ = nullptr;
    ++fetchIndex_;
    Redraw();
    FetchNextThumbnail();
}

intptr_t CDlgGallery::OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam) {
    // The check for 0 keeps message 0 from being taken as a status when no status message was
    // obtained.
    if (message == statusMessage_ && statusMessage_ != 0) {
        OnThumbnailStatus(static_cast<uint32_t>(wParam), reinterpret_cast<HttpTransfer*>(lParam));
        return 1;
    }
    return CDlg::OnOtherMessage(window, message, wParam, lParam);
}

intptr_t CDlgGallery::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (key != VK_UP && key != VK_DOWN) return CDlg::OnKeyDown(key, lParam);
    const float step = static_cast<float>(Scaled(10, scale_));
    // Up gives a positive velocity and Down a negative one; the timer then applies inertia and
    // spring-back.
    inertia_.velocity = key == VK_UP ? step : -step;
    StartTimer();
    return 0;
}

intptr_t CDlgGallery::OnMouseWheel(uintptr_t wParam, intptr_t) {
    // The high word read as signed 16 bits: a negative turn scrolls as Down, any other as Up.
    const int delta = static_cast<int16_t>(HiWord(wParam));
    return OnKeyDown(delta < 0 ? VK_DOWN : VK_UP, 0);
}

void CDlgGallery::OnPanelClick(int index) {
    // Indexes outside the tiles are ignored and leave the dialog open.
    if (index < 0 || static_cast<size_t>(index) >= tiles_.size()) return;
    g_chosen = tiles_[static_cast<size_t>(index)]->file();
    EndDialog(1);
}
