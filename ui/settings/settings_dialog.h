#pragma once
// The settings dialog: the one screen built from ordinary Qt widgets. A tab page per group of
// settings (or, to add or replace a city, just the city page and About), laid over the main
// window's display area and run in a modal loop like the drawn dialogs. Its logic lives in the
// Qt-free files beside it (settings_state, provider_catalog, city_store, search_report).
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "providers/provider_module.h"
#include "ui/settings/provider_catalog.h"
#include "ui/settings/settings_state.h"

class QCheckBox;
class QComboBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What the dialog asks of the program. An empty gallery function leaves its "Browse on WWW..."
// item out; an empty log or report function drops that output.
struct SettingsDialogHooks {
    std::function<void()> checkForUpdates;  // "CHECK FOR UPDATES"
    // The gallery: the path of the panorama picture it stored, or the name of the skin it
    // installed; empty when the user chose nothing.
    std::function<std::string()> browsePanoramaOnWeb;
    std::function<std::string()> browseSkinOnWeb;
    std::function<void(const std::string& line)> log;
    std::function<void(const std::string& code, const std::string& data, int32_t error)> report;
};

// Where the dialog finds the plug-ins ("wp*.so") and the folder holding Languages/, each
// ending with "/".
struct SettingsFolders {
    std::string plugins;
    std::string data;
};

class CDlgSettings : public QWidget {
  public:
    // Runs the dialog in a mode (kSettingsModeFull, ...AddCity, ...ReplaceCity) over the dialog
    // host's view and returns the result bits.
    static int Run(int mode, const SettingsDialogHooks& hooks, const SettingsFolders& folders);

    CDlgSettings(int mode, const SettingsDialogHooks& hooks, const SettingsFolders& folders,
                 QWidget* parent);
    ~CDlgSettings() override;

    int Exec();
    int result() const { return result_; }
    const std::vector<ProviderEntry>& providers() const { return providers_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* BuildCityPage();
    QWidget* BuildBackgroundPage();
    QWidget* BuildEffectsPage();
    QWidget* BuildSkinsPage();
    QWidget* BuildAutoUpdatePage();
    QWidget* BuildTimeAndDatePage();
    QWidget* BuildUnitsPage();
    QWidget* BuildNewVersionsPage();
    QWidget* BuildAboutPage();

    void SelectInitialServer();
    void OnServerChanged();
    void LoadProvider();
    void SearchCities();
    void OnPanoramaActivated(int index);
    void OnSkinActivated(int index);
    void SetCustomPanorama(const std::string& path);
    void ShowHint(const std::string& text, int y);
    void HideHint();
    void ShowRestartHint();
    std::string SelectedServer() const;
    // The state the controls show now.
    SettingsState ChosenState() const;
    // OK: validates and stores the city, writes the settings; false keeps the dialog open.
    bool Apply();
    void End(bool ok);

    int mode_;
    SettingsDialogHooks hooks_;
    SettingsFolders folders_;
    SettingsState before_;
    std::vector<ProviderEntry> providers_;
    ProviderModule module_;
    int result_ = 0;
    bool searchResultsShown_ = false;  // the list holds this run's search results
    bool cityPicked_ = false;          // and the user picked one of them
    bool searching_ = false;
    std::unique_ptr<QEventLoop> loop_;

    QTabWidget* tabs_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* restartHint_ = nullptr;
    // City page.
    QComboBox* servers_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QListWidget* cities_ = nullptr;
    QLabel* geoNames_ = nullptr;
    // Background and effects.
    QComboBox* panorama_ = nullptr;
    QComboBox* blur_ = nullptr;
    QComboBox* shading_ = nullptr;
    QComboBox* moonShading_ = nullptr;
    QComboBox* lensFlare_ = nullptr;
    int panoramaIndex_ = 0;  // the item shown before "Browse..." was chosen
    int panoramaBrowse_ = -1;
    int panoramaBrowseWeb_ = -1;
    std::string panoramaFile_;
    // Skins.
    QComboBox* skins_ = nullptr;
    int skinIndex_ = 0;
    // Auto-update.
    QComboBox* autoUpdating_ = nullptr;
    QListWidget* autoCities_ = nullptr;
    // Time and date.
    QRadioButton* dotNext_ = nullptr;
    QRadioButton* dateExt_ = nullptr;
    QLineEdit* dateFormat_ = nullptr;
    // Units and language.
    QRadioButton* unitsSI_ = nullptr;
    QComboBox* language_ = nullptr;
    // New versions.
    QCheckBox* checkForUpdates_ = nullptr;
    QLabel* homeLink_ = nullptr;
};

// The dialog while it runs (null otherwise), for tests that drive it.
CDlgSettings* ActiveSettingsDialog();
