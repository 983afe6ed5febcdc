#pragma once
// A one-line edit box inside a window: centred text, Enter and Escape reported to its owner,
// control characters never kept, and a length limit.
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/messages.h"

namespace platform {

class Window;

class EditBox {
  public:
    // A visible edit box in parent's client area.
    explicit EditBox(Window* parent);
    ~EditBox();
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;

    // The text (UTF-8); control characters are dropped, and the text cut to the length limit.
    void SetText(const std::string& text);
    std::string Text() const;
    // Characters, not bytes.
    void SetMaxLength(int characters);
    void SetGeometry(const Rect& rect);
    Rect Geometry() const;
    // The height the box's font needs.
    int PreferredHeight() const;
    // Takes the keyboard and selects the whole text.
    void FocusAndSelectAll();
    bool HasFocus() const;

    // Enter and Escape while the box has the keyboard.
    std::function<void()> onEnter;
    std::function<void()> onEscape;

  private:
    // The widget lives in the parent's widget tree, which may go first.
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
