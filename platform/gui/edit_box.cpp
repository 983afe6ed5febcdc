/*
 * Wraps a QLineEdit subclass inside EditBox. The widget strips control characters from every
 * change of its text and turns Enter and Escape into the owner's callbacks. EditBox reaches it
 * only through a QPointer, because the parent window's widget tree may delete it first.
 */
#include "platform/gui/edit_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

#include "platform/gui/window.h"

namespace platform {

namespace {

QString WithoutControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control) out.append(c);
    return out;
}

}  // namespace

class EditBoxWidget : public QLineEdit {
  public:
    EditBoxWidget(EditBox* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {
        setAlignment(Qt::AlignCenter);
        // Pasted text may carry line breaks and tabs: the box keeps one plain line.
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            const QString clean = WithoutControls(text);
            // The setText below fires textChanged again; the cleaned text then passes this test,
            // which ends the recursion.
            if (clean == text) return;
            const int cursor = cursorPosition();
            setText(clean);
            // The cursor stays where it was, clamped to the shorter text.
            setCursorPosition(std::min(cursor, static_cast<int>(clean.size())));
        });
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (owner_->onEnter) owner_->onEnter();
                // Returning here, without calling QLineEdit, keeps these keys from reaching the
                // base class.
                return;
            case Qt::Key_Escape:
                if (owner_->onEscape) owner_->onEscape();
                return;
            default:
                QLineEdit::keyPressEvent(e);
        }
    }

  private:
    EditBox* owner_;
};

struct EditBox::Impl {
    QPointer<EditBoxWidget> widget;
};

EditBox::EditBox(Window* parent) : impl_(std::make_unique<Impl>()) {
    impl_->widget = new EditBoxWidget(this, parent ? parent->widget() : nullptr);
    impl_->widget->show();
}

EditBox::~EditBox() {
    // The QPointer is null if the widget tree has already deleted the widget, and deleting null
    // does nothing.
    delete impl_->widget.data();
}

void EditBox::SetText(const std::string& text) {
    impl_->widget->setText(WithoutControls(QString::fromStdString(text)));
}

std::string EditBox::Text() const {
    return WithoutControls(impl_->widget->text()).toStdString();
}

void EditBox::SetMaxLength(int characters) {
    impl_->widget->setMaxLength(characters);
}

void EditBox::SetGeometry(const Rect& rect) {
    impl_->widget->setGeometry(rect.left, rect.top, rect.width(), rect.height());
}

Rect EditBox::Geometry() const {
    const QRect g = impl_->widget->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

int EditBox::PreferredHeight() const {
    return impl_->widget->sizeHint().height();
}

void EditBox::FocusAndSelectAll() {
    impl_->widget->raise();
    impl_->widget->activateWindow();
    impl_->widget->setFocus(Qt::OtherFocusReason);
    impl_->widget->selectAll();
}

bool EditBox::HasFocus() const {
    return impl_->widget->hasFocus();
}

}  // namespace platform
