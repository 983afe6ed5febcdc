#include "app/orvella.h"

#include <cstdio>

#include "app/frame_placement.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "platform/core/clock.h"
#include "platform/core/install_layout.h"
#include "platform/gui/gui_application.h"
#include "platform/gui/screen.h"
#include "skin/skin_selection.h"

namespace {

constexpr uint32_t kColourKey = 0x00FF00;  // pure green: not part of the frame
// How much of the frame must lie on a screen for its stored place to be used.
constexpr int kMinimumVisibleFrame = 32;

// A skin element: the current skin's picture, else the default skin's, at half its size.
bool LoadSkinElement(const std::string& name, platform::Image* image) {
    const SkinFolders& folders = GetSkinFolders();
    for (const std::string& folder : {folders.currentFolder, folders.defaultFolder}) {
        if (folder.empty()) continue;
        for (const char* extension : {".png", ".bmp", ".jpg", ".gif"}) {
            if (image->Load(folder + name + extension)) {
                image->ScaleHalf();
                return true;
            }
        }
    }
    return false;
}

// Painting shows the picture as it is; any other message may change what it shows.
bool MayChangePicture(uint32_t message) {
    return message != WM_PAINT && message != WM_ERASEBKGND && message != WM_NCHITTEST;
}

Area ButtonArea(const Area& position, const platform::Image& image) {
    if (image.IsNull()) return Area{};
    return MakeArea(position.x, position.y, image.width() + 1, image.height() + 1);
}

}  // namespace

bool COrvella::LoadFrameSkin() {
    if (frameImage_.Load(GetSkinFolders().defaultFolder + "DeviceSkin.bmp")) {
        frameImage_.MakeColourTransparent(kColourKey);
    } else {
        // Without the device picture the frame is a plain rounded border around the display.
        const Area& display = GetSkinValues().DisplayRect;
        frameImage_ = platform::Image::RoundedRect(display.x * 2 + display.width,
                                                   display.y + display.height + display.x, 12,
                                                   0xFF30343Cu, 0x00000000u);
    }
    frameArea_ = MakeArea(0, 0, frameImage_.width(), frameImage_.height());
    return !frameImage_.IsNull();
}

platform::Window* COrvella::CreateMainWindow(const std::string& className,
                                             const std::string& title) {
    if (instance_.empty() || className.empty() || title.empty()) return nullptr;
    SelectSkin(platform::LayoutOf(instance_).dataFolder);
    if (!LoadFrameSkin()) return nullptr;

    uint32_t windowPos = 0;
    if (!RegReadDword(HKEY_CURRENT_USER, kProductKey, "WindowPos", &windowPos)) windowPos = 0;
    framePlace_ = FramePosition(windowPos, TheScreen(), frameArea_.width, frameArea_.height);
    // A place on no screen (a garbled value, a screen since removed) would leave the window
    // where nobody can see or drag it: the default corner instead.
    if (windowPos != 0 &&
        !platform::ShowsOnAScreen({framePlace_.x, framePlace_.y, framePlace_.x + frameArea_.width,
                                   framePlace_.y + frameArea_.height},
                                  kMinimumVisibleFrame))
        framePlace_ = FramePosition(0, TheScreen(), frameArea_.width, frameArea_.height);
    storedWindowPos_ = windowPos;

    frame_ = std::make_unique<platform::Window>(platform::WindowKind::Frame, nullptr, title);
    frame_->SetHandler([this](uint32_t m, uintptr_t w, intptr_t l) {
        if (MayChangePicture(m)) WakeFrameLoop();
        try {
            return FrameProc(m, w, l);
        } catch (...) {
            HandleEscapedException(m);
            return intptr_t{0};
        }
    });
    frame_->SetBackground(frameImage_);
    frame_->SetGeometry({framePlace_.x, framePlace_.y, framePlace_.x + frameArea_.width,
                         framePlace_.y + frameArea_.height});

    lastTickTime_ = SystemClock().LocalNow();
    frame_->SetTimer(kScheduleTimer, kSchedulePeriodMs);
    frame_->Post(WM_TIMER, kScheduleTimer, 0);

    if (!screenshotMode_) {
        if (!LoadSkinElement("icon_program", &iconImage_))
            iconImage_ = platform::Image::RoundedRect(16, 16, 5, 0xFF3A8FD8u, 0x00000000u);
        platform::SetWindowIcon(iconImage_);
        trayAdded_ = tray_.Add(frame_.get(), WM_TRAY_CALLBACK, iconImage_, kTitle);
        if (!trayAdded_ && commandLine_.minimized)
            std::fprintf(stderr,
                         "Nimbrelle: no system tray; start the program again to show it.\n");
    }

    const Area& display = GetSkinValues().DisplayRect;
    ownedWindow_ =
        std::make_unique<platform::Window>(platform::WindowKind::Child, frame_.get(), title);
    platform::Window* inner = ownedWindow_.get();
    inner->SetHandler([this, inner](uint32_t m, uintptr_t w, intptr_t l) {
        if (MayChangePicture(m)) WakeFrameLoop();
        return WindowProc(inner, m, w, l);
    });
    window_ = inner;
    inner->SetGeometry(
        {display.x, display.y, display.x + display.width, display.y + display.height});
    inner->Show();
    // The scene covers the display area: the frame keeps only the device picture around it.
    frame_->DropBackgroundUnder(
        {display.x, display.y, display.x + display.width, display.y + display.height});
    frameImage_ = platform::Image();
    WindowProc(inner, WM_CREATE, 0, 0);
    return inner;
}

void COrvella::LoadCaptionButtons() {
    const SkinValues& skin = GetSkinValues();
    LoadSkinElement("caption_btn_close", &imgClose_);
    LoadSkinElement("caption_btn_pin", &imgPin_);
    LoadSkinElement("caption_btn_pin_on", &imgPinOn_);
    LoadSkinElement("caption_btn_pin_on_hover", &imgPinOnHover_);
    closeButton_ = ButtonArea(skin.BtnCloseXY, imgClose_);
    pinButton_ = ButtonArea(skin.BtnPinXY, imgPin_);
}
