// The rename dialog over a real view window on the offscreen platform, driven through its real
// edit box: accepting by a tap outside or Enter, discarding by Escape, and what the box keeps.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/error_stage.h"
#include "common/registry.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dlg_rename.h"

namespace {

// Searches the window's widget tree for the line edit; the tests assert it is not null before
// using it.
QLineEdit* EditOf(DialogWindow& d) {
    return d.window()->widget()->findChild<QLineEdit*>();
}

// Sends a press and then a release straight to the edit through Qt's synchronous event delivery,
// without needing focus.
void Key(QLineEdit* edit, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &release);
}

// Types one key event per character, so the edit handles each as user input rather than as a
// setText call.
void Type(QLineEdit* edit, const QString& text) {
    for (const QChar c : text) Key(edit, 0, QString(c));
}

class RenameDialog : public ::testing::Test {
  protected:
    testsupport::TempEnv env;
    DialogTestHost host;
};

TEST_F(RenameDialog, TapOutsideEnterAndEscape) {
    enum Action { TapOutside, Enter, Escape };
    struct Case {
        std::string start;
        const char* typed;  // null: nothing typed; "": the text cleared
        Action action;
        // changed is both what Run returns and the count expected in the rename change cell.
        bool changed;
        std::string result;
    } cases[] = {
        {"Paris", nullptr, TapOutside, false, "Paris"}, {"Paris", "", TapOutside, true, ""},
        {"Paris", "Lyon", Escape, false, "Paris"},      {"", "Home town", Enter, true, "Home town"},
        {"Paris", "Paris", Enter, false, "Paris"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + " / " + (c.typed ? c.typed : "(nothing)"));
        std::string text = c.start;
        std::string selected;
        WhenDialogRuns([&](DialogWindow& d) {
            QLineEdit* edit = EditOf(d);
            ASSERT_NE(edit, nullptr);
            selected = edit->selectedText().toStdString();  // the whole text is selected
            // An empty typed string clears the box with one Backspace, which works because the
            // whole text starts selected; typed text likewise replaces the selection.
            if (c.typed && !*c.typed) Key(edit, Qt::Key_Backspace);
            if (c.typed && *c.typed) Type(edit, QString::fromUtf8(c.typed));
            if (c.action == TapOutside) {
                // Point (120, 300) lies below the edit box, whose top is at 8, so it counts as a
                // tap outside.
                d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(120, 300));
                d.window()->Send(WM_LBUTTONUP, 0, MakeLParam(120, 300));
            } else {
                Key(edit, c.action == Enter ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        // Run writes the new text into its argument only when it is accepted; "Paris" retyped and
        // confirmed with Enter still returns false.
        EXPECT_EQ(CDlgRename::Run(text), c.changed);
        EXPECT_EQ(RenameChangedCell(), c.changed ? 1 : 0);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(selected, c.start);
    }
    // The dialog paused the main window once per run, resumed it and left no breadcrumb.
    EXPECT_EQ(host.pauses, 5);
    // Five cases give one pause and one resume each.
    EXPECT_EQ(host.resumes, 5);
    std::string stage;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &stage)) << stage;
}

TEST_F(RenameDialog, TheBoxFitsItsFontKeepsOneLineAndAtMost255Characters) {
    std::string text = "Saint Petersburg";
    std::string breadcrumb;
    QRect box;
    int fontHeight = 0;
    bool centred = false;
    WhenDialogRuns([&](DialogWindow& d) {
        // Read while the dialog is up: the stage breadcrumb is present during the run, and the
        // first test checks that none is left afterwards.
        RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &breadcrumb);
        QLineEdit* edit = EditOf(d);
        ASSERT_NE(edit, nullptr);
        box = edit->geometry();
        fontHeight = edit->fontMetrics().height();
        centred = edit->alignment() & Qt::AlignHCenter;
        // Tabs and line breaks are dropped rather than turned into spaces.
        edit->setText("one\ttwo\nthree");  // a paste of several lines
        EXPECT_EQ(edit->text(), "onetwothree");
        // 300 letters exceed the limit; a multibyte letter makes the final check count QString
        // characters, not UTF-8 bytes.
        edit->setText(QString(300, QChar(u'ж')));
        d.window()->Send(WM_LBUTTONUP, 0, MakeLParam(120, 300));
    });
    ASSERT_TRUE(CDlgRename::Run(text));
    EXPECT_EQ(breadcrumb, "ERROR_DLG_FAILED_RENAME");
    EXPECT_EQ(box.x(), 10);
    EXPECT_EQ(box.y(), 8);
    // The box is inset 10 pixels from each side of the 240-pixel window.
    EXPECT_EQ(box.width(), 240 - 20);
    EXPECT_GT(box.height(), fontHeight);
    EXPECT_TRUE(centred);
    EXPECT_EQ(QString::fromStdString(text).size(), CDlgRename::kMaxCharacters);
}

}  // namespace
