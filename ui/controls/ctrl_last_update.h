#pragma once
// The line over the extended information grid that tells how long ago the forecast was
// updated ("Weather was updated 5 minute(s) ago"), and under it, for services that ask for it,
// where the data comes from.
#include <string>

#include "platform/core/system_time.h"
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

class CCtrlLastUpdate : public CControl {
  public:
    // The service's attribution line ("" for services without one).
    static std::string Attribution(const std::string& providerName);

    // lastUpdate: the city's UpdateTime (year 0: never updated). attribution: "" for none; with
    // one the control is two lines high.
    CCtrlLastUpdate(const PanelContext& context, const SystemTime& lastUpdate,
                    const std::string& attribution);

    // The age text from the update time and the clock; false (and an empty text) when the
    // time is missing or not a real time.
    bool MakeText();
    void Compose(CSurface* target) override;

    const std::string& text() const { return text_; }
    const std::string& attribution() const { return attribution_; }
    // True when there is anything to show.
    bool HasContent() const { return !text_.empty() || !attribution_.empty(); }

  private:
    PanelContext context_;
    SystemTime lastUpdate_;
    std::string text_;
    std::string attribution_;
};
