#pragma once
// The system's file-open dialog. Tests put a function in its place that answers at once, so
// that nothing waits for a person.
#include <functional>
#include <string>

namespace platform {

class Window;

// What a file chooser is asked: the dialog's title, the filter's name ("Image files") and its
// patterns separated by ';' ("*.jpg;*.png").
struct FileChoice {
    std::string title;
    std::string filterName;
    std::string patterns;
};

// Shows the file-open dialog over the owner (may be null) and returns the chosen file's path,
// empty when the user cancelled.
std::string ChooseFileToOpen(Window* owner, const FileChoice& choice);

using FileChooser = std::function<std::string(const FileChoice& choice)>;
// Puts a chooser in place of the dialog; an empty function brings the dialog back.
void SetFileChooser(FileChooser chooser);

}  // namespace platform
