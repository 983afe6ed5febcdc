#pragma once
// A main window for dialog tests: a frame with a 240 x 400 view window on Qt's offscreen
// platform, registered as the dialogs' host, with the engine's back buffer over the view and the
// default skin's images. Tracks the pause and resume calls of the dialogs.
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "platform/gui/window.h"
#include "tests/app/gui_fixture.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"

class ViewTarget : public PresentTarget {
  public:
    explicit ViewTarget(platform::Window* view) : view_(view) {}
    int ClientWidth() const override { return view_->ClientWidth(); }
    int ClientHeight() const override { return view_->ClientHeight(); }
    void PresentPixels(const uint32_t*, int, int, int, int, int, int, int, int, int) override {
        ++presents;
    }
    int presents = 0;

  private:
    platform::Window* view_;
};

struct ReportedError {
    std::string code;
    std::string data;
    int32_t error;
};

class DialogTestHost {
  public:
    DialogTestHost() {
        EnsureGuiApplication();
        frame = std::make_unique<platform::Window>(platform::WindowKind::Frame, nullptr, "Test");
        frame->SetGeometry({100, 100, 352, 450});
        view = std::make_unique<platform::Window>(platform::WindowKind::Child, frame.get(), "v");
        view->SetGeometry({6, 25, 246, 425});
        frame->Show();
        view->Show();
        target = std::make_unique<ViewTarget>(view.get());
        GfxInit(target.get());
        ImageCache().SetDefaultSkinFolder(std::string(NIMBRELLE_RUNTIME_DIR) + "/Skin/");
        ImageCache().SetCurrentSkinFolder(std::string(NIMBRELLE_RUNTIME_DIR) + "/Skin/");
        DialogHost host;
        host.owner = frame.get();
        host.view = view.get();
        host.viewTarget = target.get();
        host.onOpening = [this] {
            ++pauses;
            view->Enable(false);
        };
        host.onResume = [this] {
            ++resumes;
            view->Enable(true);
        };
        host.report = [this](const std::string& code, const std::string& data, int32_t error) {
            reports.push_back({code, data, error});
        };
        SetDialogHost(host);
    }
    ~DialogTestHost() { SetDialogHost(DialogHost{}); }

    std::unique_ptr<platform::Window> frame;
    std::unique_ptr<platform::Window> view;
    std::unique_ptr<ViewTarget> target;
    int pauses = 0;
    int resumes = 0;
    std::vector<ReportedError> reports;
};

// Runs action once a dialog's modal loop is running (polled every 5 ms from the loop itself).
inline void WhenDialogRuns(std::function<void(DialogWindow&)> action) {
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        DialogWindow* dialog = ActiveDialogWindow();
        if (!dialog || !dialog->window()) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

// Handles messages until the condition holds; for use inside a running dialog.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    return PumpUntil(done, timeoutMs);
}

// With NIMBRELLE_SAVE_SCREENS set to a folder: writes the running dialog's picture there as
// name (the README's screenshots are made this way).
inline void SaveScreen(const char* name) {
    const char* folder = std::getenv("NIMBRELLE_SAVE_SCREENS");
    DialogWindow* d = ActiveDialogWindow();
    if (!folder || !d || d->picture().empty()) return;
    const int w = d->ClientWidth();
    const int h = d->ClientHeight();
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | d->picture()[static_cast<size_t>(y) * w + x]);
    image.save(QString::fromStdString(std::string(folder) + "/" + name), "PNG");
}
