#pragma once
// A plain message box: a title, a text shown as plain text (never as rich text, since it may
// come from a web service) and OK, or Yes and No. Tests put a function in its place that
// records the question and answers at once.
#include <functional>
#include <string>

namespace platform {

class Window;

enum class MessageButtons { Ok, YesNo };

struct MessageBoxQuestion {
    std::string title;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows the message over the owner (may be null) until the user answers. True for OK or Yes.
bool ShowMessageBox(Window* owner, const MessageBoxQuestion& question);

using MessageBoxAnswer = std::function<bool(const MessageBoxQuestion& question)>;
// Puts an answering function in place of the box; an empty function brings the box back.
void SetMessageBoxAnswer(MessageBoxAnswer answer);

}  // namespace platform
