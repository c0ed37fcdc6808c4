/*
 * Drives the dialogs the main window opens: the floor plan, search, about and preferences. None of
 * them blocks, because each modal run is answered by the function in m_answer. An answer can first
 * act on the dialog, as PickProf02OnThePlan clicks a workstation, and then returns Accepted or
 * Rejected. The tests then check the user list's selection, which list holds the focus, the status
 * line and the preferences applied.
 */
#include "MainWindowTest.h"
#include "ui/AboutDlg.h"
#include "ui/DlgPlan.h"
#include "ui/DlgRechercher.h"
#include "ui/DlgUserPref.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The main window with everyone listed; the dialogs it opens are answered by
// `m_answer`.
class SecondaryDialogsTest : public MainWindowTest
{
protected:
    void SetUp() override { StartListingEveryone(); }

    QWidget* MessageEdit() const { return Find<QWidget>("messageEdit"); }

    // The plan's answer: prof02's workstation in room D247, then OK.
    static int PickProf02OnThePlan(QDialog& dlg)
    {
        // A reference dynamic_cast throws std::bad_cast if the opened dialog is not the plan,
        // which fails the test.
        auto& plan = dynamic_cast<CDlgPlan&>(dlg);
        plan.findChild<QComboBox*>(QStringLiteral("roomCombo"))->setCurrentIndex(2); // D247
        plan.OnLButtonDown(QPoint(125, 275)); // workstation 2: prof02
        return int(QDialog::Accepted);
    }
};

TEST_F(SecondaryDialogsTest, PlanPickSelectsTheUserForAMessage)
{
    // Focus starts on the favourites, so the test can see the pick move it to the user list.
    m_dlg->findChild<QWidget*>(QStringLiteral("favorisList"))->setFocus();
    ASSERT_FALSE(Probe().FocusUsers());
    m_answer = PickProf02OnThePlan;
    Probe().Trigger("planAction");
    EXPECT_EQ(Probe().Users().GetSelectedRows(), std::vector<int>{RowOf("prof02")});
    EXPECT_TRUE(Probe().FocusUsers());
    // After a pick the message field holds the focus, ready for typing.
    EXPECT_TRUE(MessageEdit()->hasFocus());
}

TEST_F(SecondaryDialogsTest, PlanCancelledOrEmptyPickChangesNothing)
{
    Probe().Users().SelectOnly(1);
    Probe().FocusIn("favorisList");
    // Both a cancel and an OK after a click between workstations must leave row 1 selected and the
    // focus on the favourites.
    for (const int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        m_answer = [result](QDialog& dlg) {
            dynamic_cast<CDlgPlan&>(dlg).OnLButtonDown(QPoint(1, 1)); // between squares
            return result;
        };
        Probe().Trigger("planAction");
        EXPECT_EQ(Probe().Users().GetSelectedRows(), std::vector<int>{1});
        EXPECT_FALSE(Probe().FocusUsers());
    }
}

TEST_F(SecondaryDialogsTest, PlanPickOfSomeoneNotListedSelectsNoOne)
{
    // The list filtered to room C246, where 4200001 sits.
    Find<QComboBox>("localCombo")->setCurrentIndex(0);
    Probe().Click("miseAJourButton");
    // The room filter leaves prof02 out of the list, so the pick finds no row.
    ASSERT_EQ(RowOf("prof02"), -1);
    Probe().Users().SelectOnly(RowOf("4200001"));
    ASSERT_EQ(Probe().Users().GetSelectedRows().size(), 1u);
    Find<QWidget>("favorisList")->setFocus();
    m_answer = PickProf02OnThePlan;
    Probe().Trigger("planAction");
    // The pick clears the old selection even though it finds no one, and moves the focus to the
    // users, so the send that follows reaches nobody.
    EXPECT_TRUE(Probe().Users().GetSelectedRows().empty());
    EXPECT_TRUE(Probe().FocusUsers());
    EXPECT_EQ(Status(), "prof02 n'est pas dans la liste");

    // "Envoyer" then has no recipient.
    Find<QLineEdit>("messageEdit")->setText(QStringLiteral("Pour personne"));
    Probe().Click("envoyerButton");
    EXPECT_EQ(m_net.Mailbox("4200001", ".420.MONTVALOR"), "");
    EXPECT_EQ(m_net.Mailbox("prof02", ".PROFESSEURS.MONTVALOR"), "");
}

TEST_F(SecondaryDialogsTest, RechercherSelectsByMatriculeIgnoringCaseOrNoOne)
{
    struct Case
    {
        const char* typed;
        int result;
        const char* expected;
        const char* status;
    };
    // The cases run in order on one window, so selection and status carry over: the empty and
    // cancelled cases keep prof02, and prof01 leaves the earlier not-found status in place.
    const Case cases[] = {
        {"PROF02", QDialog::Accepted, "prof02", ""},
        {"", QDialog::Accepted, "prof02", ""},        // empty: nothing happens
        {"4200003", QDialog::Rejected, "prof02", ""}, // cancelled
        {"42000", QDialog::Accepted, "4200001", ""},  // first row with that prefix
        {"zzz", QDialog::Accepted, nullptr, "zzz n'est pas dans la liste"},
        {"   ", QDialog::Accepted, nullptr, "    n'est pas dans la liste"},
        {"prof01", QDialog::Accepted, "prof01", "    n'est pas dans la liste"},
    };
    // The status starts empty so the first cases can expect an empty line.
    Find<QLabel>("statusLine")->clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The favourites get the focus before each search, so a not-found case shows that the
        // search itself moved the focus to the users.
        m_dlg->findChild<QWidget*>(QStringLiteral("favorisList"))->setFocus();
        m_answer = [&c](QDialog& dlg) {
            auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("matriculeEdit"));
            edit->setText(QString::fromLatin1(c.typed));
            // The answer accepts or rejects the dialog itself and returns its result, as a modal
            // run would.
            if (c.result == QDialog::Accepted)
                dlg.accept();
            else
                dlg.reject();
            return dlg.result();
        };
        Probe().Trigger("rechercherAction");
        const std::vector<int> selected = Probe().Users().GetSelectedRows();
        EXPECT_EQ(Status(), c.status);
        if (!c.expected) {
            EXPECT_TRUE(selected.empty());
            EXPECT_TRUE(Probe().FocusUsers()); // "Envoyer" has no recipient
            continue;
        }
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(Probe().Users().GetItemText(selected[0], 0), c.expected);
    }
}

TEST_F(SecondaryDialogsTest, SystemCommandsOpenAboutAndPreferences)
{
    std::vector<std::string> opened;
    // Each dialog opened is recorded by its type and then rejected.
    m_answer = [&opened](QDialog& dlg) {
        opened.push_back(dynamic_cast<CAboutDlg*>(&dlg)      ? "about"
                         : dynamic_cast<CDlgUserPref*>(&dlg) ? "prefs"
                                                             : "other");
        return int(QDialog::Rejected);
    };
    // Of these six commands, four open a dialog, first three about boxes and then the preferences;
    // the other two open none.
    for (int id : {16, 17, 31, 32, 15, 32772})
        m_dlg->OnSysCommand(id);
    EXPECT_EQ(opened, (std::vector<std::string>{"about", "about", "about", "prefs"}));
}

TEST_F(SecondaryDialogsTest, PreferencesApplyOnlyOnOk)
{
    // The colour is read before the test so a rejected dialog can be shown to leave it unchanged.
    const std::uint32_t before = Probe().Prefs().m_crTextColor;
    m_answer = [](QDialog& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("texteEdit"))->setText(QStringLiteral("255"));
        dlg.reject();
        return dlg.result();
    };
    Probe().Trigger("preferencesAction");
    EXPECT_EQ(Probe().Prefs().m_crTextColor, before);

    m_answer = [](QDialog& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("texteEdit"))->setText(QStringLiteral("255"));
        dlg.accept();
        return dlg.result();
    };
    Probe().Trigger("preferencesAction");
    // Typing 255 in the text field turns the cells' foreground to QColor(255, 0, 0).
    EXPECT_EQ(Probe().Prefs().m_crTextColor, 255u);
    const QModelIndex cell = Probe().Users().View()->model()->index(0, 0);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
}

TEST_F(SecondaryDialogsTest, BackgroundImageIsTiledOrAbsentWhenUnreadable)
{
    // A tile of one colour makes any pixel of the tiled background comparable with its pixel (0,
    // 0).
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(10, 200, 30));
    ASSERT_TRUE(tile.save(QStringLiteral("fond.png")));
    const QString full = QDir::current().absoluteFilePath(QStringLiteral("fond.png"));
    struct Case
    {
        QString path;
        bool tiled;
    };
    // The second path names a file that does not exist, so no texture should be set.
    for (const Case& c : {Case{full, true}, Case{full + QStringLiteral(".absent"), false}}) {
        m_answer = [&c](QDialog& dlg) {
            dlg.findChild<QLineEdit*>(QStringLiteral("imageEdit"))->setText(c.path);
            dlg.accept();
            return dlg.result();
        };
        Probe().Trigger("preferencesAction");
        const QBrush base = Probe().Users().View()->palette().brush(QPalette::Base);
        EXPECT_EQ(!base.texture().isNull(), c.tiled) << c.path.toStdString();
        // Shown at once: the list's empty part below its rows is drawn with the tile.
        const QImage shot = Probe().Users().View()->viewport()->grab().toImage();
        // The pixel three in from the bottom-right corner lies below the rows, where only the
        // background is drawn.
        EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3) == tile.pixelColor(0, 0),
                  c.tiled)
            << c.path.toStdString();
    }
}

} // namespace
