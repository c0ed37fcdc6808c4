/*
 * Checks QtChoosers' colour, open-file and message choosers against real Qt dialogs. Each chooser
 * blocks in its own modal loop, so AnswerNextModal queues a zero-delay timer that fires inside
 * that loop, takes the active modal widget, checks it and closes it. The answer must therefore be
 * armed before the chooser is called. Everything each chooser returns, and whatever it puts back,
 * is read after the modal loop ends.
 */
#include "TempDir.h"
#include "ui/Choosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the next modal dialog as soon as the event loop shows it.
template <class Dialog> void AnswerNextModal(std::function<void(Dialog&)> answer)
{
    // A zero-delay single shot runs on the next pass of the event loop, and that pass happens
    // inside the dialog's own exec.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(QtChoosers, ColourChooserStartsOnTheValueAndGivesTheChosenOne)
{
    QtChoosers choosers;
    AnswerNextModal<QColorDialog>([](QColorDialog& dialog) {
        // The value passed in is 0x00123456, yet the dialog opens on red 0x56, green 0x34, blue
        // 0x12, so the low byte is red. In the same order, the chosen (255, 128, 0) comes back as
        // 0x000080FF.
        EXPECT_EQ(dialog.currentColor(), QColor(0x56, 0x34, 0x12));
        dialog.setCurrentColor(QColor(255, 128, 0));
        dialog.accept();
    });
    EXPECT_EQ(choosers.ChooseColor(nullptr, 0x00123456u), 0x000080FFu);

    AnswerNextModal<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    // Cancelling gives no value at all, not a colour.
    EXPECT_EQ(choosers.ChooseColor(nullptr, 0), std::nullopt);
}

TEST(QtChoosers, FileChooserPutsTheCurrentDirectoryBack)
{
    TempDir dir;
    WriteBytes(dir.Path() / "fond.bmp", "BM");
    const QString strHere = QDir::currentPath();
    QtChoosers choosers;
    AnswerNextModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.nameFilters().join(QString()).contains(QLatin1Char('*')));
        // Changing the process's current directory while the dialog is open lets the test see that
        // ChooseOpenFile puts the directory back afterwards.
        QDir::setCurrent(QDir::rootPath());
        // The expected path below shows that the current directory here is the temporary directory
        // holding fond.bmp.
        dialog.selectFile(strHere + QStringLiteral("/fond.bmp"));
        static_cast<QDialog&>(dialog).accept(); // protected in QFileDialog
    });
    const auto path = choosers.ChooseOpenFile(nullptr);
    EXPECT_EQ(QDir::currentPath(), strHere);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (dir.Path() / "fond.bmp").string());
}

TEST(QtChoosers, MessageBoxIsCaptionedWithTheApplicationTitle)
{
    // The application name is saved here and restored after the box closes, so later tests keep
    // their own name.
    const QString previous = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("lorgne"));
    QtChoosers choosers;
    AnswerNextModal<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("lorgne"));
        EXPECT_EQ(box.text(), QStringLiteral("ordi non listé ;-("));
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.accept();
    });
    choosers.ShowMessage(nullptr, QStringLiteral("ordi non listé ;-("));
    QApplication::setApplicationName(previous);
}

} // namespace
