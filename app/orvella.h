#pragma once
// The program's application object: the frame window with the device skin, the inner window in
// which the scene is drawn, the tray icon, the single-instance channel, start-up and exit.
// Its operations are spread over files by concept: orvella.cpp (start-up, handlers),
// orvella_window.cpp (window creation, placement), orvella_frame.cpp (the frame's procedure),
// orvella_show_hide.cpp (show and hide), single_instance.cpp, tray.cpp, screenshot.cpp,
// orvella_scene.cpp (the scene, the location switch and the forecast reload) and
// orvella_hooks.cpp (the frame loop, the schedule tick), orvella_menu.cpp (the popup menu and
// its commands) and one file per dialog opened from the main window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/inner_present_target.h"
#include "app/navigation.h"
#include "forecast/location_list.h"
#include "platform/core/system_time.h"
#include "platform/gui/image.h"
#include "platform/gui/popup_menu.h"
#include "platform/gui/tray_icon.h"
#include "scene/scene.h"
#include "scene/scene_host.h"
#include "ui/controls/main_panels.h"

// The frame window's own messages.
constexpr uint32_t WM_TRAY_CALLBACK = WM_USER + 1;
constexpr uint32_t WM_SHOW_FRAME = WM_USER + 2;
constexpr uint32_t WM_IGNORED = WM_USER + 3;
constexpr uint32_t WM_RELOAD_FORECAST = WM_USER + 4;

// Timers.
constexpr uint32_t kAnimationTimer = 666;    // inner window, 20 ms
constexpr uint32_t kScheduleTimer = 667;     // frame, 30 minutes
constexpr uint32_t kReloadTimer = 668;       // frame, set elsewhere
constexpr uint32_t kStartUpOverTimer = 669;  // frame, once
constexpr uint32_t kAnimationPeriodMs = 20;
constexpr uint32_t kSchedulePeriodMs = 1800000;
// By then the window is shown and the frame loop has touched what it keeps using.
constexpr uint32_t kStartUpOverMs = 5000;

// Show and hide: 200 ms, 10 ms steps, a 100-pixel rise.
constexpr int kShowHideMs = 200;
constexpr int kShowHideStepMs = 10;
constexpr int kShowHideRise = 100;

// Popup menu commands.
constexpr uint32_t kCommandUpdateWeather = 32802;
constexpr uint32_t kCommandExit = 32783;
constexpr uint32_t kCommandSelectCity = 32800;

// Settings dialog modes.
constexpr int kSettingsFull = 0;
constexpr int kSettingsAddCity = 2;
constexpr int kSettingsReplaceCity = 3;

// The window shows the scene: COrvella is the scene's host (panels, presenting, pauses).
class COrvella : public CApplication, public CSceneHost {
  public:
    COrvella();
    ~COrvella() override;

    void SetCommandLine(const CommandLine& line) { commandLine_ = line; }
    const CommandLine& commandLine() const { return commandLine_; }
    // Screenshot mode: no single-instance check, no tray icon, never shown.
    void SetScreenshotMode(bool on);
    void Release() override;

    // CApplication operations.
    bool OnPreviousInstance(platform::InstancePeer* running) override;
    platform::Window* CreateMainWindow(const std::string& className,
                                       const std::string& title) override;
    int OnInit() override;
    void OnScreenChange() override;
    void OnHandlerException(uint32_t message) override;
    intptr_t OnActivate(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnLButtonDown(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnLButtonUp(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnMouseMove(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnKeyDown(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnKeyUp(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnRButtonUp(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnPaint(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCtlColorEdit(uintptr_t wParam, intptr_t lParam) override;
    intptr_t DefaultHandler(platform::Window* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) override;

    // Show and hide of the frame, with their animations.
    void ShowFrame();
    void HideFrame();
    bool IsFrameShown() const;
    // The animation timer runs only while the frame is shown and no dialog is open.
    void StartAnimation();
    void StopAnimation();
    // True while the frame loop runs, also while it rests because nothing in view moves.
    bool IsAnimating() const;
    // The frame loop at rest: the timer stopped until something may change the picture.
    bool IsResting() const { return resting_; }
    // Something may have changed the picture: the next tick draws it, and a resting frame loop
    // runs again. Every message to the frame or the inner window calls this.
    void WakeFrameLoop();

    // The frame's window procedure (class DeviceSkin).
    intptr_t FrameProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // One tick of the frame loop (timer 666): draws the screen and presents it.
    void AnimationTick();
    // Draws the screen into the back buffer (the scene and panels, once they exist).
    void RenderScene();
    // Sets the graphics engine up on the inner window (its back buffer at the client size).
    bool InitGraphics();
    // Shows the back buffer in the inner window.
    void PresentBackBuffer();
    // The schedule tick (timer 667): auto-update check and midnight restart.
    void OnScheduleTick();
    // A forecast was refreshed elsewhere (WM_USER + 4): fade out, read the file again, reset the
    // scene to the new week, fade in.
    void ReloadForecast();
    // Reads the forecast file into the current location's days (wait cursor meanwhile); the
    // placeholder gets a random week instead.
    void LoadCurrentForecast();
    // Shows the days just loaded: the scene state is reset for the new data, the moon is shaded
    // and the lens flare prepared. fromStart: the view jumps to the clock's start position (a
    // city just chosen); else it stays on the day and period the user is looking at (a reload).
    void ShowLoadedForecast(bool fromStart);
    // Selects the current location (LocationName); when it changed, fades out, switches the
    // period scheme, forecast, panorama and shading to it and fades in. True when it changed.
    bool SwitchLocation();
    // 200 ms fades of the inner window, only while it is shown in the frame.
    void FadeOut();
    void FadeIn();

    // Update Weather for the current city (menu command, tap on the message panel): the
    // download dialog, then fades around the reload into the scene and panels.
    void UpdateWeatherCommand();

    // CSceneHost: what the scene needs from the window.
    // The main-screen panels over the scene; DrawNoData shows their message panel.
    void DrawPanels(int alpha) override;
    void DrawNoData(int x, int y) override;
    void OnDisplayedCellChanged(int day, int period) override;
    void Present() override;
    void Sleep(int milliseconds) override;
    bool IsTrackingPress() override;
    int DragMode() override;
    void SetBusyCursor(bool busy) override;

    CScene& scene() { return scene_; }
    LocationList& locations() { return locations_; }
    LocationRecord* location() const { return locations_.Current(); }
    int day() const { return nav_.day(); }
    int period() const { return nav_.period(); }
    Navigation& navigation() { return nav_; }
    // Null until start-up has built them.
    MainPanels* panels() const { return panels_.get(); }
    int blurIndex() const { return blurIndex_; }
    float shading() const { return shading_; }
    // The popup menu and its commands (orvella_menu.cpp).
    void FillPopupMenu(platform::PopupMenu& menu);
    // Runs a menu command; false for an id that is not the menu's.
    bool RunMenuCommand(uint32_t command);
    // Built-in panorama 0..5 with the skin's blur for it, for the current city.
    void ChoosePanorama(int index);
    // Blur index 0..4 of the current picture; shading index 0..4 (0, 0.25, 0.5, 0.8, 1.0).
    void ChooseBlur(int index);
    void ChooseShading(int index);
    // "Browse...": a picture file of the user's for the current city.
    void BrowsePanoramaCommand();
    // Stores and shows a picture file as the current city's panorama, without blur; false (and
    // nothing stored) when it is not a picture that can be decoded.
    bool UsePanoramaFile(const std::string& path);

    // --- Commands and dialogs opened from the main window, one file each ---
    // Settings dialog (orvella_settings.cpp). mode: kSettingsFull, kSettingsAddCity or
    // kSettingsReplaceCity; returns the dialog's result bit set (0 when nothing changed).
    int RunSettingsDialog(int mode);
    // Select City: the settings dialog in replace-city mode, then AdoptCity with its result.
    void SelectCityCommand();
    // After the settings dialog stored a new city as LocationName: adds it (result 1) or
    // replaces the current city with it (2), carries the panorama settings over, resets the
    // panels and runs Update Weather. Any other result does nothing.
    void AdoptCity(int settingsResult);
    // Extended information screen (orvella_extended.cpp): opens it over the shown period and
    // applies its change mask after it closed.
    void ExtendedInformationCommand();
    // Applies a change mask bit by bit (chosenDay: the report's 1-based day for 0x800).
    void ApplyChangeMask(uint32_t mask, int chosenDay);
    // Report dialog (orvella_report.cpp): the 1-based day chosen there, 0 for none.
    int RunReportDialog();
    // Rename dialog (orvella_rename.cpp): a tap on the header or the menu command.
    void RenameCityCommand();
    // Gallery (orvella_gallery.cpp): "Browse on WWW..." for the current city's panorama.
    void BrowsePanoramaOnWebCommand();
    // The absolute path of the panorama chosen in the gallery, downloaded into the pictures
    // folder's "Nimbrelle Panoramas" unless it is there already; empty when none.
    std::string PanoramaFromGallery();
    // The name of the skin chosen in the gallery and installed; empty when none.
    std::string SkinFromGallery();
    // Skin package (orvella_skin_package.cpp): downloads the gallery's package file (for example
    // "Aqua.zip"), unpacks and registers it; the installed skin's name, empty when it failed or
    // the user cancelled.
    std::string InstallSkinPackage(const std::string& packageFile);
    // New-version check (orvella_new_version.cpp); manual: asked for by the user, who then also
    // hears when there is nothing new.
    void CheckForNewVersion(bool manual);

    // Screenshot mode: start-up done, draws the first seconds of frames and writes the back
    // buffer as PNG. Returns the exit code.
    int RunScreenshot(const std::string& path);

    // The tray tip: "Nimbrelle" until a location is current, then what the panels say.
    std::string TrayTip() const;
    void UpdateTrayTip();

    platform::Window* frameWindow() const { return frame_.get(); }
    platform::Window* innerWindow() const { return window_; }
    const Area& frameArea() const { return frameArea_; }
    const Area& closeButton() const { return closeButton_; }
    const Area& pinButton() const { return pinButton_; }
    bool pinned() const { return pinned_; }
    const platform::TrayIcon& trayIcon() const { return tray_; }
    InnerPresentTarget& presentTarget() { return presenter_; }
    uint32_t frameCounter() const { return frameCounter_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

  protected:
    void OnInstanceMessage(uint32_t message) override;

  private:
    bool LoadFrameSkin();
    void LoadCaptionButtons();
    void SetInitialState();
    // The scene's skin, size and images (at start-up; the size again on a screen change).
    void SetUpScene();
    // The current location's panorama with its stored PanoramaBlur, else the first built-in
    // one; its Shading, or the current shading stored for it.
    void ApplyLocationPicture();
    // The panels' settings and display area as they are now.
    PanelContext MakePanelContext() const;
    // Creates the panels for the display area (start-up, screen change) and feeds them.
    void BuildPanels();
    // Feeds the panels the current city's shown day and period.
    void ShowPanels(int day, int period);
    // Wires the navigation to this window: posting, hit tests, the taps' commands.
    void SetUpNavigation();
    // Registers this window as the dialogs' host (once the inner window exists).
    void SetUpDialogHost();
    void TogglePin();
    // WindowPos = the frame's place, written only when it changed.
    void StoreFramePlace();
    void OnTrayCallback(intptr_t mouseMessage);
    void ShowPopupMenu(int screenX, int screenY);
    bool CursorAtTrayPoint() const;
    void AnimateFrame(bool showing);

    CommandLine commandLine_;
    bool screenshotMode_ = false;
    // A display change came while a dialog was open: handled when the last one has closed.
    bool screenChangePending_ = false;
    // A reload request arrived while a dialog was open.
    bool reloadPending_ = false;

    std::unique_ptr<platform::Window> frame_;
    platform::Image frameImage_;
    platform::Image iconImage_;
    Area frameArea_;
    bool pinned_ = false;
    platform::Point trayPoint_{-100000, -100000};
    SystemTime lastTickTime_;
    platform::TrayIcon tray_;
    bool trayAdded_ = false;

    // Caption buttons and their pictures.
    Area closeButton_;
    Area pinButton_;
    platform::Image imgClose_;
    platform::Image imgPin_;
    platform::Image imgPinOn_;
    platform::Image imgPinOnHover_;
    enum class Hover { None, Close, Pin } hover_ = Hover::None;

    // Where the frame stands when shown (the animations move it around that place).
    platform::Point framePlace_;
    bool frameAnimating_ = false;
    uint32_t storedWindowPos_ = 0;
    bool closing_ = false;

    // Scene state of the frame loop; the day, period, scroll and drag state are the
    // navigation's, the panel fade and alpha the scene's.
    uint32_t frameCounter_ = 0;
    // The frame loop stopped its timer because the picture stands still; a redraw is due on the
    // next tick whatever the scene says.
    bool resting_ = false;
    bool redrawDue_ = true;
    bool active_ = false;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    uint8_t swipeThreshold_ = 30;
    bool checkForUpdates_ = true;
    uint8_t panoramaMenuPosition_ = 0;
    int blurIndex_ = 3;
    float shading_ = 0.8f;
    bool weatherIn6Hours_ = true;
    uint32_t backlightOffMessage_ = 0;
    uint32_t backlightOnMessage_ = 0;
    uint32_t internetStatusMessage_ = 0;
    bool siUnits_ = true;
    bool extendedDate_ = true;
    bool periodScheme_ = false;
    float moonShading_ = 0.75f;
    uint8_t lensFlareAlpha_ = 255;
    std::string dateFormat_;

    InnerPresentTarget presenter_{nullptr};
    Navigation nav_;
    std::unique_ptr<MainPanels> panels_;

    // The cities and the current one, whose days the scene shows.
    LocationList locations_;
    CScene scene_{this};
};
