/*
 * Shows the program's settings as a paged dialog with its own event loop. Run builds a
 * CDlgSettings on the stack and sizes it to the host's view, and the dialog's loop runs until OK,
 * Cancel, Escape or a quit ends it. The City page lists the weather plug-ins, keeps the selected
 * one loaded in module_ and searches for cities through it. The other pages are built only in full
 * mode and mirror a SettingsState read at construction. OK checks and stores the picked city and,
 * in full mode, writes the changed settings; result_ collects flags from both and Exec returns it,
 * while a yellow hint label floats over the pages for search, alias and error messages.
 */
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/error_report.h"
#include "common/error_stage.h"
#include "common/maker_servers.h"
#include "common/registry.h"
#include "platform/core/locale_facts.h"
#include "platform/core/process.h"
#include "platform/gui/file_chooser.h"
#include "skin/language.h"
#include "skin/text_placeholders.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/dialogs/dlg_download.h"
#include "ui/dialogs/download_mode.h"
#include "ui/settings/city_store.h"
#include "ui/settings/language_choices.h"
#include "ui/settings/panorama_items.h"
#include "ui/settings/search_report.h"

namespace {

// Set at the end of the constructor and cleared by the destructor only while it still points at
// that dialog, so ActiveSettingsDialog yields null before construction ends and after destruction.
CDlgSettings* g_active = nullptr;

// Looks up a localized string, falling back to the given English text.
QString Text(const char* key, const char* fallback) {
    return QString::fromStdString(GetString(key, fallback));
}

// A label that never reads its text as rich text: names come from web services.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

// Items are added in the given order, so an item's index is the value the setting stores:
// ChosenState reads currentIndex straight back into SettingsState, and the constructor passes the
// stored value as the index.
QComboBox* Combo(QWidget* parent, const char* name,
                 std::initializer_list<std::pair<const char*, const char*>> items, int selected) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const auto& [key, fallback] : items) combo->addItem(Text(key, fallback));
    combo->setCurrentIndex(selected);
    return combo;
}

// The provider fills the list of cities through this.
class CityListAdapter : public ISearchResultList {
  public:
    explicit CityListAdapter(QListWidget* list) : list_(list) {}
    void ResetContent() override { list_->clear(); }
    // A null entry from the provider becomes an empty row instead of reaching Qt.
    void AddString(const char* text) override {
        list_->addItem(QString::fromUtf8(text ? text : ""));
    }

  private:
    QListWidget* list_;
};

// Text shown under the search field while it has focus; any other server gets an empty string,
// which ShowHint turns into hiding the hint.
std::string ServiceHint(const std::string& server) {
    if (server == "AccuWeather")
        return GetString("cfgHintAccuWeather",
                         "First letters, full Name or ZIP-code (for USA only)... Type LATIN "
                         "symbols only!");
    if (server == "Intellicast")
        return GetString("cfgHintIntellicast",
                         "First letters, full Name or ZIP-code (for USA only)... Type LATIN "
                         "symbols only!");
    if (server == "GisMeteo" || server == "GisMeteo_WAP")
        return GetString("cfgHintGisMeteo",
                         "First letters or full Name... Type RUSSIAN symbols only!");
    if (server == "WetterCom")
        return GetString("cfgHintWetterCom",
                         "First letters, full Name or PLZ-code (for Germany only)... Type LATIN "
                         "symbols only!");
    if (server == "MeteoNova")
        return GetString("cfgHintMeteoNova",
                         "First letters, full Name or ZIP-code (for USA only)...");
    return {};
}

// The user's country as its ISO 3166 code ("DE"), from the locale name ("de_DE").
std::string CountryCode() {
    return platform::LocaleCountryCode();
}

}  // namespace

CDlgSettings* ActiveSettingsDialog() {
    return g_active;
}

int CDlgSettings::Run(int mode, const SettingsDialogHooks& hooks, const SettingsFolders& folders) {
    // The dialog's error stage covers the whole session and is cleared only after the dialog has
    // been destroyed.
    SetErrorStage("ERROR_DLG_FAILED_SETTINGS", "");
    const DialogHost& host = GetDialogHost();
    // Without an owner the dialog has no parent and becomes a top-level window.
    QWidget* parent = host.owner ? host.owner->widget() : nullptr;
    int result = 0;
    {
        CDlgSettings dialog(mode, hooks, folders, parent);
        if (host.view) {
            const platform::Rect view = host.view->Geometry();
            // The dialog covers the host view exactly; Rect is given by edges, so the width is
            // right minus left and the height is bottom minus top.
            dialog.setGeometry(view.left, view.top, view.right - view.left, view.bottom - view.top);
        } else {
            // A screen size of zero or less falls back to 240 by 400.
            dialog.resize(DialogScreenWidth() > 0 ? DialogScreenWidth() : 240,
                          DialogScreenHeight() > 0 ? DialogScreenHeight() : 400);
        }
        NotifyDialogOpening();
        result = dialog.Exec();
        NotifyDialogClosed();
    }
    if (host.owner) host.owner->BringToForeground();
    ClearErrorStage();
    return result;
}

CDlgSettings::CDlgSettings(int mode, const SettingsDialogHooks& hooks,
                           const SettingsFolders& folders, QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      hooks_(hooks),
      folders_(folders),
      loop_(std::make_unique<QEventLoop>()) {
    setObjectName("settingsDialog");
    setAutoFillBackground(true);
    // Snapshot of the stored settings: the pages start from it and Apply compares against it.
    before_ = ReadSettingsState();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    // A display area too short for the pages scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(content);
    tabs_->setObjectName("tabs");
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    column->addWidget(tabs_, 1);
    // Hidden until a change that needs a restart, and hidden again whenever the tab changes.
    restartHint_ = PlainLabel(QString::fromStdString(ReplaceProductName(GetString(
                                  "cfgLblHintRestart",
                                  "You must restart %PRODUCT_NAME% for the changes to take "
                                  "effect"))),
                              content);
    restartHint_->setObjectName("restartHint");
    restartHint_->setAlignment(Qt::AlignCenter);
    restartHint_->hide();
    column->addWidget(restartHint_);
    // Keeps the pages at least 320 pixels tall, so a shorter dialog scrolls instead of squeezing
    // them.
    content->setMinimumHeight(320);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(4, 0, 4, 4);
    auto* cancel = new QPushButton(Text("menuCancel", "Cancel"), this);
    cancel->setObjectName("cancel");
    auto* ok = new QPushButton(Text("cfgBtnOk", "OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    outer->addLayout(buttons);
    // Cancel always ends with result 0; OK ends only when Apply succeeds, otherwise the dialog
    // stays open showing Apply's hint.
    connect(cancel, &QPushButton::clicked, this, [this] { End(false); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Apply()) End(true);
    });

    // The City page is always tab 0, which the tab handler and Apply rely on when they focus the
    // search field or switch back to it.
    tabs_->addTab(BuildCityPage(), Text("cfgTabCity", "City"));
    // Other modes show only City and About.
    if (mode_ == kSettingsModeFull) {
        tabs_->addTab(BuildBackgroundPage(), Text("cfgTabBkgnd", "Background"));
        tabs_->addTab(BuildEffectsPage(), Text("cfgTabGraphics", "Effects"));
        tabs_->addTab(BuildSkinsPage(), Text("cfgTabSkins", "Skins"));
        tabs_->addTab(BuildAutoUpdatePage(), Text("cfgTabAutoupdating", "Autoupdating"));
        tabs_->addTab(BuildTimeAndDatePage(), Text("cfgTabTimeAndDate", "Time and Date"));
        tabs_->addTab(BuildUnitsPage(), Text("cfgTabUnitsAndLang", "Units and Language"));
        tabs_->addTab(BuildNewVersionsPage(), Text("cfgTabCheckForUpdates", "New Versions"));
    }
    tabs_->addTab(BuildAboutPage(), Text("cfgTabAbout", "About"));
    // Switching tabs clears both hints; returning to the City tab puts focus in the search field,
    // which in turn shows the service hint.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        restartHint_->hide();
        HideHint();
        if (index == 0) search_->setFocus();
    });

    // The hint window: light yellow, black frame, centred text broken at spaces.
    hint_ = new QLabel(this);
    hint_->setObjectName("hint");
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setMargin(4);
    hint_->setStyleSheet(
        "QLabel { background: rgb(255,255,225); color: black; "
        "border: 1px solid black; }");
    hint_->hide();

    // Must follow the hint's creation: LoadProvider may call ShowHint, which uses hint_ without a
    // null check.
    SelectInitialServer();
    g_active = this;
}

CDlgSettings::~CDlgSettings() {
    if (g_active == this) g_active = nullptr;
    // Unloads whichever plug-in is still loaded; LoadProvider likewise unloads before every load.
    module_.Unload();
}

int CDlgSettings::Exec() {
    // The program is closing: nothing opens any more.
    if (DialogsQuitting()) return 0;
    show();
    raise();
    activateWindow();
    search_->setFocus();
    // Exit from the tray or a termination signal ends this loop like the drawn dialogs' loops.
    AddQuitListener(this, [this] { End(false); });
    // Blocks here, still processing events, until End calls exit.
    loop_->exec();
    // Removed before returning, so a later quit cannot call End on a dialog that is about to be
    // destroyed.
    RemoveQuitListener(this);
    hide();
    return result_;
}

void CDlgSettings::End(bool ok) {
    // OK keeps the flags Apply put into result_; every other end discards them.
    if (!ok) result_ = 0;
    HideHint();
    loop_->exit(0);
}

// --- Pages ---

QWidget* CDlgSettings::BuildCityPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PlainLabel(Text("cfgLblWeatherServer", "Weather server:"), page));
    servers_ = new QComboBox(page);
    servers_->setObjectName("servers");
    layout->addWidget(servers_);
    layout->addWidget(PlainLabel(Text("cfgLblCitySearch", "City search:"), page));
    auto* row = new QHBoxLayout();
    search_ = new QLineEdit(page);
    search_->setObjectName("search");
    // The event filter shows and hides the service hint as the field gains and loses focus.
    search_->installEventFilter(this);
    searchButton_ = new QPushButton(Text("cfgBtnSearch", "Search"), page);
    searchButton_->setObjectName("searchButton");
    // Enabled only while the field holds text, and Return searches only then.
    searchButton_->setEnabled(false);
    row->addWidget(search_, 1);
    row->addWidget(searchButton_);
    layout->addLayout(row);
    layout->addWidget(PlainLabel(Text("cfgLblAvailCities", "Available cities:"), page));
    cities_ = new QListWidget(page);
    cities_->setObjectName("cities");
    cities_->installEventFilter(this);
    layout->addWidget(cities_, 1);
    geoNames_ = PlainLabel(Text("settingsGeoNames", "Location data based on GeoNames"), page);
    geoNames_->setObjectName("geoNames");
    layout->addWidget(geoNames_);

    // Rows are added in the order of providers_, so a combo index is also an index into
    // providers_, which LoadProvider relies on.
    providers_ = ListProviders(folders_.plugins);
    for (const ProviderEntry& p : providers_) servers_->addItem(QString::fromStdString(p.name));

    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { searchButton_->setEnabled(!text.isEmpty()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (searchButton_->isEnabled()) SearchCities();
    });
    connect(searchButton_, &QPushButton::clicked, this, [this] { SearchCities(); });
    // A city counts as picked only among search results: the stored city shown at start never
    // enables storing on OK.
    connect(cities_, &QListWidget::itemClicked, this,
            [this] { cityPicked_ = searchResultsShown_ && cities_->currentRow() >= 0; });
    connect(cities_, &QListWidget::currentRowChanged, this,
            [this](int row) { cityPicked_ = searchResultsShown_ && row >= 0; });
    return page;
}

void CDlgSettings::SelectInitialServer() {
    int index = -1;
    std::string provider;
    // With a stored location that names its provider, that server is selected and the location is
    // shown as the only, current row; it is not a pick, because no search results are marked as
    // shown yet.
    if (!before_.locationName.empty() &&
        RegReadString(HKEY_CURRENT_USER, kLocationsKey + before_.locationName, "ProviderName",
                      &provider)) {
        // findText gives -1 for a provider no longer listed, which falls back to the first server.
        index = std::max(0, servers_->findText(QString::fromStdString(provider)));
        cities_->addItem(QString::fromStdString(before_.locationName));
        cities_->setCurrentRow(0);
    } else {
        // Otherwise the choice goes by country; -1 means no plug-ins, which LoadProvider treats as
        // nothing to load.
        index = PreselectProvider(providers_, CountryCode());
    }
    {
        // No change signal is emitted for the initial selection: LoadProvider is called once
        // directly, and the change handler is connected only afterwards, so it cannot clear the
        // stored city shown above.
        const QSignalBlocker block(servers_);
        servers_->setCurrentIndex(index);
    }
    LoadProvider();
    connect(servers_, &QComboBox::currentIndexChanged, this, [this] { OnServerChanged(); });
}

QWidget* CDlgSettings::BuildBackgroundPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PlainLabel(Text("menuPanorama", "Panorama"), page));
    panorama_ = new QComboBox(page);
    panorama_->setObjectName("panorama");
    // Gives the item texts, the stored selection, and where the Browse item and, when the web hook
    // exists, the web-browse item sit.
    const PanoramaItems items = MakePanoramaItems(before_.panoramaItem, before_.panoramaFile,
                                                  bool(hooks_.browsePanoramaOnWeb));
    for (const std::string& text : items.texts) panorama_->addItem(QString::fromStdString(text));
    panorama_->setCurrentIndex(items.selected);
    // The last real choice, restored when a browse ends without a usable picture.
    panoramaIndex_ = items.selected;
    panoramaBrowse_ = items.browseItem;
    panoramaBrowseWeb_ = items.browseWebItem;
    panoramaFile_ = before_.panoramaFile;
    // activated fires only on a user's choice, so the setCurrentIndex calls in SetCustomPanorama
    // do not re-enter this handler.
    connect(panorama_, &QComboBox::activated, this, [this](int i) { OnPanoramaActivated(i); });
    layout->addWidget(panorama_);

    layout->addWidget(PlainLabel(Text("cfgLblBlur", "Blur:"), page));
    blur_ = Combo(page, "blur",
                  {{"menuBlur0", "No Blur"},
                   {"menuBlur25", "Blur 25 %"},
                   {"menuBlur50", "Blur 50 %"},
                   {"menuBlur75", "Blur 75 %"},
                   {"menuBlur100", "Blur 100 %"}},
                  static_cast<int>(before_.panoramaBlur));
    layout->addWidget(blur_);
    layout->addWidget(PlainLabel(Text("cfgLblShading", "Morning-night shading intensity:"), page));
    shading_ = Combo(page, "shading",
                     {{"menuShading0", "No Shading"},
                      {"menuShading25", "Shading 25 %"},
                      {"menuShading50", "Shading 50 %"},
                      {"menuShading80", "Shading 80 %"},
                      {"menuShading100", "Shading 100 %"}},
                     static_cast<int>(before_.shading));
    layout->addWidget(shading_);
    layout->addSpacing(8);
    layout->addWidget(PlainLabel(Text("cfgLblHintBkgnd",
                                      "These Options are also available through Main Screen "
                                      "Popup-Menu (tap-and-hold)"),
                                 page));
    layout->addStretch(1);
    return page;
}

QWidget* CDlgSettings::BuildEffectsPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PlainLabel(Text("cfgLblMoonShading", "Moonphases transparency:"), page));
    moonShading_ = Combo(page, "moonShading",
                         {{"menuMoonShading0", "Don't show moonphases"},
                          {"menuMoonShading25", "Transparency 25 %"},
                          {"menuMoonShading50", "Transparency 50 %"},
                          {"menuMoonShading75", "Transparency 75 %"},
                          {"menuMoonShading100", "Transparency 100 %"}},
                         static_cast<int>(before_.moonShading));
    layout->addWidget(moonShading_);
    layout->addWidget(PlainLabel(Text("cfgLblLensFlare", "Lens Flare opacity:"), page));
    lensFlare_ = Combo(page, "lensFlare",
                       {{"menuLensFlare0", "Don't show Lens Flare"},
                        {"menuLensFlare50", "Opacity 50 %"},
                        {"menuLensFlare100", "Opacity 100 %"}},
                       static_cast<int>(before_.lensFlare));
    layout->addWidget(lensFlare_);
    layout->addStretch(1);
    return page;
}

QWidget* CDlgSettings::BuildSkinsPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PlainLabel(Text("cfgLblSkins", "Available Skins:"), page));
    skins_ = new QComboBox(page);
    skins_->setObjectName("skins");
    skins_->addItem(Text("skinDefault", "Default"));
    std::vector<std::string> names;
    RegEnumSubkeys(HKEY_CURRENT_USER, kSkinsKey, &names);
    for (const std::string& name : names) skins_->addItem(QString::fromStdString(name));
    // When offered, the web item is always last, which OnSkinActivated relies on.
    if (hooks_.browseSkinOnWeb) skins_->addItem(Text("menuBrowseWWW", "Browse on WWW..."));
    // Index 0 is Default and subkey i sits at i + 1; a stored name not among the subkeys leaves
    // Default selected.
    skinIndex_ = 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == before_.skinName) skinIndex_ = static_cast<int>(i) + 1;
    skins_->setCurrentIndex(skinIndex_);
    connect(skins_, &QComboBox::activated, this, [this](int i) { OnSkinActivated(i); });
    layout->addWidget(skins_);
    layout->addStretch(1);
    return page;
}

QWidget* CDlgSettings::BuildAutoUpdatePage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PlainLabel(Text("cfgLblAutoUpdating", "Autoupdate weather forecast:"), page));
    autoUpdating_ = Combo(page, "autoUpdating",
                          {{"menuAutoUpdating0", "Never"},
                           {"menuAutoUpdating05", "Every 30 minutes"},
                           {"menuAutoUpdating1", "Every hour"},
                           {"menuAutoUpdating2", "Every 2 hours"},
                           {"menuAutoUpdating4", "Every 4 hours"},
                           {"menuAutoUpdating12", "Every 12 hours"},
                           {"menuAutoUpdating24", "Every day"}},
                          static_cast<int>(before_.autoUpdating));
    layout->addWidget(autoUpdating_);
    layout->addWidget(
        PlainLabel(Text("cfgLblFollowingCities", "Perform updating for following cities:"), page));
    autoCities_ = new QListWidget(page);
    autoCities_->setObjectName("autoCities");
    // One checkable row per stored city, in stored order; ChosenState writes the check states back
    // by position.
    for (const AutoUpdateCity& city : before_.autoUpdateCities) {
        auto* item = new QListWidgetItem(QString::fromStdString(city.name), autoCities_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(city.checked ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(autoCities_, 1);
    return page;
}

QWidget* CDlgSettings::BuildTimeAndDatePage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    // Builds a titled pair of radio buttons that exclude each other inside their group box, checks
    // one of them, and returns the second, whose state is the stored flag.
    auto group = [&](const char* key, const char* fallback, const char* firstKey, const char* first,
                     const char* secondKey, const char* second, bool secondChecked) {
        auto* box = new QGroupBox(Text(key, fallback), page);
        auto* column = new QVBoxLayout(box);
        auto* a = new QRadioButton(Text(firstKey, first), box);
        auto* b = new QRadioButton(Text(secondKey, second), box);
        (secondChecked ? b : a)->setChecked(true);
        column->addWidget(a);
        column->addWidget(b);
        layout->addWidget(box);
        return b;
    };
    dotNext_ = group("cfgGroupDoT", "When Program starts, show...", "cfgRadioDoTCurr",
                     "Weather of current moment", "cfgRadioDoTNext", "Weather in 6 hours",
                     before_.weatherIn6Hours);
    dotNext_->setObjectName("dotNext");
    dateExt_ = group("cfgGroupDate", "Display Date...", "cfgRadioDateLite", "On Main Screen",
                     "cfgRadioDateExt", "On Extended Screen", before_.dateOnExtended);
    dateExt_->setObjectName("dateExt");
    layout->addWidget(PlainLabel(Text("cfgLabelDateFormat", "Date Format:"), page));
    dateFormat_ = new QLineEdit(QString::fromStdString(before_.dateFormat), page);
    dateFormat_->setObjectName("dateFormat");
    // Through the filter, a field left empty is refilled with the locale's short date format.
    dateFormat_->installEventFilter(this);
    layout->addWidget(dateFormat_);
    layout->addStretch(1);
    return page;
}

QWidget* CDlgSettings::BuildUnitsPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* box = new QGroupBox(Text("cfgGroupUnits", "Units of Measurement"), page);
    auto* column = new QVBoxLayout(box);
    unitsSI_ =
        new QRadioButton(Text("cfgRadioUnitsSI", "SI-units System (\u00B0C, Meters..)"), box);
    unitsSI_->setObjectName("unitsSI");
    auto* us =
        new QRadioButton(Text("cfgRadioUnitsUS", "US-units System (\u00B0F, Miles...)"), box);
    us->setObjectName("unitsUS");
    (before_.siUnits ? unitsSI_ : us)->setChecked(true);
    column->addWidget(unitsSI_);
    column->addWidget(us);
    layout->addWidget(box);
    // Units and language take effect only after a restart, so choosing either one shows the
    // restart note.
    connect(unitsSI_, &QRadioButton::clicked, this, [this] { ShowRestartHint(); });
    connect(us, &QRadioButton::clicked, this, [this] { ShowRestartHint(); });

    layout->addWidget(PlainLabel(Text("cfgLblLanguage", "Language:"), page));
    language_ = new QComboBox(page);
    language_->setObjectName("language");
    for (const std::string& name : ListLanguages(folders_.data))
        language_->addItem(QString::fromStdString(name));
    // A stored language that is not listed gives -1 and no selection; ChosenState then keeps the
    // stored language.
    language_->setCurrentIndex(language_->findText(QString::fromStdString(before_.language)));
    connect(language_, &QComboBox::activated, this, [this] { ShowRestartHint(); });
    layout->addWidget(language_);
    layout->addStretch(1);
    return page;
}

QWidget* CDlgSettings::BuildNewVersionsPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    checkForUpdates_ = new QCheckBox(page);
    checkForUpdates_->setObjectName("checkForUpdates");
    // A check box cannot wrap its text; a label beside it can.
    auto* row = new QHBoxLayout();
    auto* text = PlainLabel(QString::fromStdString(ReplaceProductName(GetString(
                                "cfgCheckForUpdates",
                                "Check for %PRODUCT_NAME% updates during weather forecast "
                                "updating"))),
                            page);
    text->setBuddy(checkForUpdates_);
    row->addWidget(checkForUpdates_, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    layout->addLayout(row);
    checkForUpdates_->setChecked(before_.checkForUpdates);
    auto* button = new QPushButton(Text("cfgBtnCheckForUpdates", "CHECK FOR UPDATES"), page);
    button->setObjectName("checkNow");
    connect(button, &QPushButton::clicked, this, [this] {
        // Runs only when the host supplied the hook.
        if (hooks_.checkForUpdates) hooks_.checkForUpdates();
    });
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QWidget* CDlgSettings::BuildAboutPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addStretch(1);
    QFont bold = font();
    bold.setBold(true);
    auto* title = PlainLabel(kProductNameCaps, page);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    auto* version = PlainLabel(QString("v") + kProgramVersion, page);
    version->setFont(bold);
    version->setAlignment(Qt::AlignCenter);
    auto* icon = new QLabel(page);
    icon->setAlignment(Qt::AlignCenter);
    const QIcon appIcon = QApplication::windowIcon();
    // An application without a window icon leaves this label empty.
    if (!appIcon.isNull()) icon->setPixmap(appIcon.pixmap(48, 48));
    QFont link = bold;
    link.setUnderline(true);
    homeLink_ = PlainLabel(QString::fromStdString(HomePageUrl()), page);
    homeLink_->setObjectName("homeLink");
    homeLink_->setFont(link);
    homeLink_->setAlignment(Qt::AlignCenter);
    homeLink_->setStyleSheet("QLabel { color: rgb(0,0,255); }");
    homeLink_->setCursor(Qt::PointingHandCursor);
    // The label acts as a link: a mouse release on it opens the home page through the event
    // filter.
    homeLink_->installEventFilter(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(icon);
    layout->addWidget(homeLink_);
    layout->addStretch(1);
    return page;
}

// --- City page ---

std::string CDlgSettings::SelectedServer() const {
    return servers_->currentText().toStdString();
}

void CDlgSettings::OnServerChanged() {
    // The list and both flags are cleared first, so a city found through the previous server can
    // never be stored with the new one.
    cities_->clear();
    searchResultsShown_ = false;
    cityPicked_ = false;
    LoadProvider();
}

void CDlgSettings::LoadProvider() {
    // The old plug-in is unloaded even when the new index turns out invalid; module_ then stays
    // empty and searching does nothing.
    module_.Unload();
    const int index = servers_->currentIndex();
    const std::string server = SelectedServer();
    // The GeoNames credit is shown only for the two servers named here.
    geoNames_->setVisible(server == "Open-Meteo" || server == "MET_Norway");
    if (index < 0 || index >= static_cast<int>(providers_.size())) return;
    // A failing load is reported under the plug-in stage; afterwards the dialog's own stage is set
    // again.
    SetErrorStage("ERROR_SETTINGS_GET_WP_FAILED", "");
    const bool loaded = module_.Load(providers_[index].path, nullptr, folders_.plugins);
    ClearErrorStage();
    SetErrorStage("ERROR_DLG_FAILED_SETTINGS", "");
    // The failure hint sits 5 pixels below the search field.
    if (!loaded)
        ShowHint(GetString("settingsServerFailed", "This weather server cannot be used now."),
                 search_->geometry().bottom() + 5);
}

void CDlgSettings::SearchCities() {
    // Nothing happens without a loaded provider or with empty text.
    IWeatherProvider* provider = module_.provider();
    const std::string text = search_->text().toStdString();
    // One search at a time: Return in the edit must not start another while one runs.
    if (!provider || text.empty() || searching_) return;
    searching_ = true;
    HideHint();
    const std::string server = SelectedServer();
    // Runs the location download with its own dialog and loop; only kDownloadFinished means the
    // provider holds results to fill in.
    const int outcome = CDlgDownload::Run(provider, kDownloadLocations, text, false);
    searching_ = false;
    if (outcome == kDownloadFinished) {
        // Filling runs under a stage that carries the search, e.g. "Open-Meteo, 'Berlin'".
        SetErrorStage("ERROR_CITIES_SEARCHING_BLOCKED", SearchData(server, text));
        CityListAdapter adapter(cities_);
        provider->FillSearchResults(&adapter);
        ClearErrorStage();
        searchResultsShown_ = true;
        // Reset after filling, whatever the row signals set while rows were added; with no current
        // row the user must choose one before OK stores anything.
        cityPicked_ = false;
        cities_->setCurrentRow(-1);
        if (cities_->count() > 0) cities_->setFocus();
    }
    SetErrorStage("ERROR_DLG_FAILED_SETTINGS", "");
    // An empty list, whether the search found nothing or did not finish while the list was already
    // empty, is logged and, for a probe city, reported.
    if (cities_->count() == 0) {
        EmptySearchSinks sinks{hooks_.log, hooks_.report};
        OnEmptySearch(server, text, sinks);
    }
}

// --- Background and skins ---

void CDlgSettings::SetCustomPanorama(const std::string& path) {
    QImage probe;
    QImageReader decoder(QString::fromStdString(path));
    // An empty path means nothing was chosen and an unreadable file is rejected; both restore the
    // previous item.
    if (path.empty() || !decoder.read(&probe)) {
        panorama_->setCurrentIndex(panoramaIndex_);  // nothing chosen, or not a picture
        return;
    }
    const QString name = QString::fromStdString(PanoramaFileName(path));
    // Item 6 is the user's picture, and while Browse sits at 6 there is none yet. In that case the
    // picture is inserted there, pushing Browse and the web item down, e.g. from 6 and 7 to 7 and
    // 8; otherwise item 6 is renamed.
    if (panoramaBrowse_ == 6) {
        // No picture of the user's yet: it becomes the seventh item.
        panorama_->insertItem(6, name);
        ++panoramaBrowse_;
        if (panoramaBrowseWeb_ >= 0) ++panoramaBrowseWeb_;
    } else {
        panorama_->setItemText(6, name);
    }
    // Remembered for ChosenState; the picture itself is read here only to check it.
    panoramaFile_ = path;
    panoramaIndex_ = 6;
    panorama_->setCurrentIndex(6);
}

void CDlgSettings::OnPanoramaActivated(int index) {
    // A browse item never becomes the choice itself: SetCustomPanorama either selects the new
    // picture or restores the previous item.
    if (index == panoramaBrowse_) {
        const platform::FileChoice choice{GetString("menuBrowse", "Browse..."),
                                          GetString("browseImageFiles", "Image files"),
                                          "*.jpg;*.jpeg;*.bmp;*.gif;*.png"};
        const DialogHost& host = GetDialogHost();
        SetCustomPanorama(platform::ChooseFileToOpen(host.owner, choice));
    } else if (index == panoramaBrowseWeb_ && hooks_.browsePanoramaOnWeb) {
        // The web hook's result goes through the same check, so an empty or unreadable path
        // restores the previous item.
        SetCustomPanorama(hooks_.browsePanoramaOnWeb());
    } else {
        panoramaIndex_ = index;
    }
}

void CDlgSettings::OnSkinActivated(int index) {
    // With the web hook set, the last item is the web-browse entry.
    if (hooks_.browseSkinOnWeb && index == skins_->count() - 1) {
        const std::string name = hooks_.browseSkinOnWeb();
        // An empty name restores the previous skin.
        if (name.empty()) {
            skins_->setCurrentIndex(skinIndex_);
            return;
        }
        int found = skins_->findText(QString::fromStdString(name));
        // A name that is not listed, or that matches Default at 0 or the web item's text, is
        // inserted just before the web item. E.g. with Default, A, B and the web item, a new skin
        // C goes in at 3 and is selected.
        if (found < 1 || found == skins_->count() - 1) {
            found = skins_->count() - 1;
            skins_->insertItem(found, QString::fromStdString(name));
        }
        index = found;
        skins_->setCurrentIndex(index);
    }
    skinIndex_ = index;
    // Any skin activation, even choosing the current skin again, shows the restart note.
    ShowRestartHint();
}

// --- Hints ---

void CDlgSettings::ShowHint(const std::string& text, int y) {
    if (text.empty()) {
        HideHint();
        return;
    }
    // The hint spans the dialog less 20 pixels a side, but is never narrower than 60 pixels; it is
    // centred and never placed above the top. A 240-wide dialog gives width 200 at x 20.
    const int margin = 20;
    const int width = std::max(60, this->width() - 2 * margin);
    hint_->setFixedWidth(width);
    hint_->setText(QString::fromStdString(text));
    // The height follows the wrapped text at the fixed width.
    hint_->adjustSize();
    hint_->move((this->width() - width) / 2, std::max(0, y));
    hint_->show();
    hint_->raise();
}

void CDlgSettings::HideHint() {
    // Tolerates a hint label that does not exist yet.
    if (hint_) hint_->hide();
}

void CDlgSettings::ShowRestartHint() {
    restartHint_->show();
}

bool CDlgSettings::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == search_) {
        // The hint goes 5 pixels below the search field's bottom edge, in dialog coordinates.
        const QPoint bottom = search_->mapTo(this, QPoint(0, search_->height()));
        if (type == QEvent::FocusIn) ShowHint(ServiceHint(SelectedServer()), bottom.y() + 5);
        if (type == QEvent::FocusOut) HideHint();
    } else if (watched == cities_) {
        // The alias hint goes 80 pixels above the search field's bottom, clamped to the top by
        // ShowHint, and only when the list has rows.
        const QPoint bottom = search_->mapTo(this, QPoint(0, search_->height()));
        if (type == QEvent::FocusIn && cities_->count() > 0)
            ShowHint(GetString("cfgHintAlias",
                               "You can set an Alias to selected City (according to Your native "
                               "language) by tapping Header panel or Popup-Menu at Main Screen."),
                     bottom.y() - 80);
        if (type == QEvent::FocusOut) HideHint();
    } else if (watched == dateFormat_) {
        if (type == QEvent::FocusOut && dateFormat_->text().isEmpty())
            dateFormat_->setText(QString::fromStdString(platform::LocaleShortDateFormat()));
    } else if (watched == homeLink_) {
        if (type == QEvent::MouseButtonRelease) platform::ShellOpenFile(HomePageUrl(), false);
    }
    // Every event still reaches normal handling; the filter only adds behaviour.
    return QWidget::eventFilter(watched, event);
}

void CDlgSettings::keyPressEvent(QKeyEvent* event) {
    // Escape cancels just like the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        End(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CDlgSettings::resizeEvent(QResizeEvent* event) {
    // The hint's width and place were computed from the old size, so it is hidden rather than left
    // misplaced.
    HideHint();
    QWidget::resizeEvent(event);
}

// --- OK ---

SettingsState CDlgSettings::ChosenState() const {
    SettingsState s = before_;
    // Outside full mode the other pages were never built and their widget pointers are unset, so
    // the stored state is returned unchanged.
    if (mode_ != kSettingsModeFull) return s;
    s.panoramaItem = panoramaIndex_;
    s.panoramaFile = panoramaFile_;
    s.panoramaBlur = static_cast<uint32_t>(blur_->currentIndex());
    s.shading = static_cast<uint32_t>(shading_->currentIndex());
    s.moonShading = static_cast<uint32_t>(moonShading_->currentIndex());
    s.lensFlare = static_cast<uint32_t>(lensFlare_->currentIndex());
    // Default, at index 0, is stored as an empty skin name.
    s.skinName = skinIndex_ == 0 ? std::string() : skins_->itemText(skinIndex_).toStdString();
    s.autoUpdating = static_cast<uint32_t>(autoUpdating_->currentIndex());
    // Bounded by both counts, so a list row beyond the stored cities is never written.
    for (int i = 0; i < autoCities_->count() && i < static_cast<int>(s.autoUpdateCities.size());
         ++i)
        s.autoUpdateCities[i].checked = autoCities_->item(i)->checkState() == Qt::Checked;
    s.weatherIn6Hours = dotNext_->isChecked();
    s.dateOnExtended = dateExt_->isChecked();
    s.dateFormat = dateFormat_->text().toStdString();
    s.siUnits = unitsSI_->isChecked();
    // With no language selected, the stored one is kept.
    if (language_->currentIndex() >= 0) s.language = language_->currentText().toStdString();
    s.checkForUpdates = checkForUpdates_->isChecked();
    return s;
}

bool CDlgSettings::Apply() {
    // The city first: a choice that cannot be stored keeps the dialog open with nothing written.
    CityChoice city;
    // Only a search result the user picked, with its provider still loaded, is stored.
    const bool storeCity = cityPicked_ && module_.provider() && cities_->currentRow() >= 0;
    const QPoint below = search_->mapTo(this, QPoint(0, search_->height() + 5));
    if (storeCity) {
        city.name = cities_->currentItem()->text().toStdString();
        city.providerName = SelectedServer();
        city.providerPath = module_.path();
        // A null id becomes empty and is rejected below.
        const char* id = module_.provider()->GetLocationId(city.name.c_str());
        city.locationId = id ? id : "";
        // Both checks run before anything is written; a failure returns to the City tab with a
        // hint.
        if (!CityNameUsable(city.name)) {
            tabs_->setCurrentIndex(0);
            ShowHint(GetString("settingsBadCityName",
                               "This name cannot be stored. Please choose another city."),
                     below.y());
            return false;
        }
        if (city.locationId.empty()) {
            tabs_->setCurrentIndex(0);
            ShowHint(GetString("settingsNoCityId",
                               "The weather server gave no identifier for this city. Please "
                               "search again."),
                     below.y());
            return false;
        }
    }
    if (mode_ == kSettingsModeFull) {
        const SettingsState after = ChosenState();
        // ApplySettingsState's flags are added to result_. before_ then holds what was written, so
        // a second OK after a failed city store compares against it.
        result_ |= ApplySettingsState(before_, after);
        before_ = after;
    }
    if (storeCity) {
        // Add-city mode adds a city; the other modes replace the current one.
        const bool replace = mode_ != kSettingsModeAddCity;
        // A failed store keeps the dialog open, but settings already written above in full mode
        // stay written.
        if (StoreCity(city, replace) != CityStoreResult::Stored) {
            tabs_->setCurrentIndex(0);
            ShowHint(GetString("settingsCityNotStored",
                               "The city could not be stored. Your current city is kept."),
                     below.y());
            return false;
        }
        // Replacing adds its flag to the settings flags, while adding sets result_ to
        // kSettingsCityAdded alone.
        if (replace)
            result_ |= kSettingsCityReplaced;
        else
            result_ = kSettingsCityAdded;
    }
    return true;
}
