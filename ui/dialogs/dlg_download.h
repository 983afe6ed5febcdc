#pragma once
// The screen every network operation the user waits for runs in: the forecast of the current
// city and the city search (driven by a provider plug-in), and the downloads of the maker's
// package, the setup program, a panorama or a skin. It shows the progress, keeps a failure on
// screen for 2 seconds and cancels on the cross, on Escape and on a reorientation.
//
// A downloaded program is never executed: the finished package and setup program are shown in
// their folder, for the user to look at and start, instead of being opened or started silently
// (they arrive unsigned over plain HTTP).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/dialogs/cdlg_lite.h"
#include "ui/dialogs/ctrl_download.h"
#include "ui/dialogs/download_mode.h"
#include "ui/dialogs/inertia.h"

class IWeatherProvider;
struct HttpTransfer;

class CDlgDownload : public CDlgLite {
  public:
    // Runs the dialog for a mode (download_mode.h) and returns the result cell's value: 0 when
    // nothing could be started, 1 failed, 2 cancelled, 3 finished. text: the search text, or the
    // file name of a panorama or skin. destinationFolder: where a panorama or skin is stored
    // instead of its usual folder (a skin package that is unpacked afterwards).
    static int Run(IWeatherProvider* provider, int mode, const std::string& text, bool overDesktop,
                   const std::string& destinationFolder = {});

    CDlgDownload(IWeatherProvider* provider, int mode, const std::string& text, bool overDesktop,
                 const std::string& destinationFolder = {});
    ~CDlgDownload() override;

    // Cancels the operation: result 2, nothing parsed or kept.
    void Abort();

    // Overrides of CDlgLite.
    void Reorient() override;
    void OnLoopEnded() override;
    intptr_t OnInitDialog(platform::Window* window) override;
    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseMove(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnKeyDown(uint32_t key, intptr_t lParam) override;
    intptr_t OnKeyUp(uint32_t key, intptr_t lParam) override;
    intptr_t OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) override;

    CCtrlDownload& panel() { return panel_; }
    float scrollVelocity() const { return inertia_.velocity; }
    // Draws the background and the panel and shows them.
    void Redraw();
    // Every 10 ms: the panel's inertia and spring-back.
    void OnTimer();
    // Where the finished file of modes 2 to 5 is stored.
    std::string DestinationPath() const;

    static constexpr uint32_t kFailureDisplayMs = 2000;

  private:
    bool Start();
    void OnStatus(uint32_t status, HttpTransfer* transfer);
    // Shows the error state for a moment, then ends the dialog with kDownloadFailed.
    void ShowFailure(uint32_t error, bool refused = false);
    void Finish(int result);
    void ScrollBy(int dy);

    CCtrlDownload panel_;
    IWeatherProvider* provider_ = nullptr;
    int mode_ = 0;
    std::string text_;
    std::string destinationFolder_;
    HttpTransfer* transfer_ = nullptr;  // modes 2-5: owned
    uint32_t statusMessage_ = 0;
    Inertia inertia_;
    int restY_ = 0;
};

// The download result cell of the process: 0 while running, 1 failed, 2 cancelled, 3 finished.
int DownloadResultCell();

// What is done with a finished package or setup program: by default its folder is opened with
// the desktop's file manager. Tests replace it.
using RevealFileFunction = std::function<void(const std::string& path)>;
void SetRevealFileFunction(RevealFileFunction reveal);
