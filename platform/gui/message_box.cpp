/*
 * Shows a Qt message box, or instead calls a function that SetMessageBoxAnswer stored in a
 * function-local static.
 */
#include "platform/gui/message_box.h"

#include <QMessageBox>

#include "platform/gui/window.h"

namespace platform {

namespace {

MessageBoxAnswer& Replacement() {
    static MessageBoxAnswer answer;
    return answer;
}

}  // namespace

bool ShowMessageBox(Window* owner, const MessageBoxQuestion& question) {
    // A non-empty replacement answers in place of the box, and no window is created.
    if (Replacement()) return Replacement()(question);
    const bool yesNo = question.buttons == MessageButtons::YesNo;
    QMessageBox box(yesNo ? QMessageBox::Question : QMessageBox::Information,
                    QString::fromStdString(question.title), QString::fromStdString(question.text),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    owner ? owner->widget() : nullptr);
    // Plain text keeps markup in the message from being rendered.
    box.setTextFormat(Qt::PlainText);
    const int answer = box.exec();
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

void SetMessageBoxAnswer(MessageBoxAnswer answer) {
    Replacement() = std::move(answer);
}

}  // namespace platform
