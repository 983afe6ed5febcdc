#pragma once
// The panel of the download dialog: the operation's caption, a progress bar between the icons
// of the network and of this computer, the status line and the cross button that cancels.
#include <string>

#include "ui/controls/control.h"
#include "ui/dialogs/download_progress.h"

class CCtrlDownload : public CControl {
  public:
    class CCtrlAbort : public CButton {
      public:
        CCtrlAbort(CCtrlDownload* panel, float scale);
    };

    CCtrlDownload(int mode, int screenWidth, int screenHeight, float scale);
    ~CCtrlDownload() override;

    // The frame, the caption, the progress bar and the status line.
    void Compose(CSurface* target) override;

    DownloadProgress& progress() { return progress_; }
    const DownloadProgress& progress() const { return progress_; }
    CCtrlAbort* abortButton() const { return abort_; }
    const std::string& caption() const { return caption_; }
    // The bar's track length (its width minus the data block's width).
    int TrackLength() const;
    // The filled part's width for a known total: over the track, as much of
    // "progress_bar_filled" as the transfer has reached (cropped, never scaled).
    int FilledLength() const;

  private:
    struct BarPlace {
        int x = 0, y = 0, w = 0, h = 0;
    };
    BarPlace Bar() const;

    std::string caption_;
    DownloadProgress progress_;
    CCtrlAbort* abort_ = nullptr;
    float scale_ = 1.0f;
};
