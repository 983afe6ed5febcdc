/*
 * Opens Qt's file-open dialog unless a replacement function has been set, in which case the
 * replacement answers instead. The replacement lives in a function-local static that starts empty.
 */
#include "platform/gui/file_chooser.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/gui/window.h"

namespace platform {

namespace {

FileChooser& Replacement() {
    static FileChooser chooser;
    return chooser;
}

// "Image files" + "*.jpg;*.png" → "Image files (*.jpg *.png)", the filter form Qt reads.
QString QtFilter(const FileChoice& choice) {
    // Empty entries from doubled or trailing ';' are skipped and each pattern is trimmed, so
    // "*.jpg; *.png;" gives "*.jpg *.png".
    QStringList patterns = QString::fromStdString(choice.patterns).split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    return QString::fromStdString(choice.filterName) + " (" + patterns.join(' ') + ")";
}

}  // namespace

std::string ChooseFileToOpen(Window* owner, const FileChoice& choice) {
    if (Replacement()) return Replacement()(choice);
    QWidget* parent = owner ? owner->widget() : nullptr;
    const QString path = QFileDialog::getOpenFileName(parent, QString::fromStdString(choice.title),
                                                      QString(), QtFilter(choice));
    // Cancelling yields an empty QString, and so an empty path.
    return path.toStdString();
}

void SetFileChooser(FileChooser chooser) {
    Replacement() = std::move(chooser);
}

}  // namespace platform
