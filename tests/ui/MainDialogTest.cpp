/*
 * Builds the main dialog in a live Qt widget tree and checks its frame, tab order, menus, panel
 * toggles, message and favourite-label editing, the ways it closes, and how the reception switch
 * starts. SetUp gives every test a fresh CLorgneDlg whose services are bound to the fixture's
 * FakeCommandRunner, so any command the dialog runs gets the fake's answer instead of running.
 * Widgets are found by object name through Find. LorgneDlgProbe reads state no widget shows, such
 * as the preferences, the favourites list and the reception flag. The last test sets a new answer
 * first and then rebuilds the dialog itself.
 */
#include "FakeCommandRunner.h"
#include "LorgneDlgProbe.h"
#include "TempDir.h"
#include "UiTestSupport.h"
#include "netware/Favoris.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Members are destroyed in reverse order, so the dialog goes first, before the services, the fake
// runner and the temporary directory declared above it.
class MainDialogTest : public ::testing::Test
{
protected:
    // The services come from m_services.For(m_runner), so a test that changes m_runner's answer
    // has to build a new dialog if the answer must apply from start-up.
    void SetUp() override { m_dlg = std::make_unique<CLorgneDlg>(m_services.For(m_runner)); }

    template <class T> T* Find(const char* name) const
    {
        // findChild searches every descendant, not only direct children, and returns nullptr when
        // no widget of type T has that name.
        return m_dlg->findChild<T*>(QString::fromLatin1(name));
    }

    // A new probe over the same dialog is built on each call.
    LorgneDlgProbe Probe() const { return LorgneDlgProbe(*m_dlg); }

    TempDir m_dir;
    FakeCommandRunner m_runner;
    TestServices m_services;
    std::unique_ptr<CLorgneDlg> m_dlg;
};

TEST_F(MainDialogTest, FrameMatchesTheTemplate)
{
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Veillard 5~14.4"));
    auto* envoyer = Find<QPushButton>("envoyerButton");
    ASSERT_NE(envoyer, nullptr);
    // Being the default button, Envoyer is what Enter presses while focus is elsewhere in the
    // dialog.
    EXPECT_TRUE(envoyer->isDefault());
    // Nine entries in all; only the items at index 1 and 3 have their text checked.
    EXPECT_EQ(Find<QComboBox>("groupeCombo")->count(), 9);
    EXPECT_EQ(Find<QComboBox>("groupeCombo")->itemText(1),
              QStringLiteral("(140) Laboratoire Médical"));
    EXPECT_EQ(Find<QComboBox>("groupeCombo")->itemText(3), QStringLiteral("(243) Électronique"));
}

TEST_F(MainDialogTest, TabOrderFollowsTheTemplate)
{
    // The order in which Tab must reach each widget, starting from the message field.
    const char* order[] = {
        "messageEdit",      "envoyerButton",       "groupeCombo",        "miseAJourButton",
        "trouverButton",    "receptionButton",     "userList",           "toggleJournalButton",
        "journalEdit",      "localCombo",          "clearJournalButton", "favorisList",
        "addFavorisButton", "removeFavorisButton", "sauvegarderButton",  "toggleFavorisButton"};
    QWidget* w = Find<QWidget>(order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // Qt's focus chain also holds widgets that never take focus, such as labels, so those are
        // skipped to reach the next Tab stop.
        w = w->nextInFocusChain();
        while (w && w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName().toStdString(), order[i]) << "after " << order[i - 1];
        // Restarting from the expected widget means one misplaced widget fails a single comparison
        // and does not shift all the later ones.
        w = Find<QWidget>(order[i]);
    }
}

TEST_F(MainDialogTest, MenuHoldsTheCommands)
{
    QStringList top;
    for (QAction* a : Find<QMenuBar>("menuBar")->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("&Options"), QStringLiteral("&Plan"),
                                QStringLiteral("&Rechercher"), QStringLiteral("&?")}));
    QStringList options;
    for (QAction* a : Find<QMenu>("optionsMenu")->actions())
        options << a->text();
    EXPECT_EQ(options,
              (QStringList{QStringLiteral("&Préférences..."), QStringLiteral("&Quitter")}));
    QStringList system;
    // Separators are left out, and only the first two entries are compared, so the system menu may
    // hold more.
    for (QAction* a : m_dlg->SystemMenu()->actions())
        if (!a->isSeparator())
            system << a->text();
    EXPECT_EQ(system.mid(0, 2), (QStringList{QStringLiteral("&A propos de lorgne..."),
                                             QStringLiteral("Préférences...")}));
}

TEST_F(MainDialogTest, PanelsResizeTheWindow)
{
    // With no dialog.ini both panels come up shown.
    EXPECT_EQ(m_dlg->ModelWindowSize(), QSize(732, 441));
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    SaveScreenshot(*m_dlg, QStringLiteral("main-both-panels"));

    auto* favoris = Find<QWidget>("favorisList");
    auto* journal = Find<QWidget>("journalEdit");
    auto* users = Find<QWidget>("userList");
    auto* sauvegarder = Find<QWidget>("sauvegarderButton");
    // Covered means the widget's rectangle, in dialog coordinates, lies wholly outside the dialog,
    // so the shrunken window clips it. It does not look at isVisible. A widget only partly inside
    // counts as neither covered nor visible.
    auto covered = [&](QWidget* w) {
        const QRect r(w->mapTo(m_dlg.get(), QPoint(0, 0)), w->size());
        return !m_dlg->rect().intersects(r);
    };
    auto visible = [&](QWidget* w) {
        const QRect r(w->mapTo(m_dlg.get(), QPoint(0, 0)), w->size());
        return m_dlg->rect().contains(r);
    };
    EXPECT_TRUE(visible(favoris));
    EXPECT_TRUE(visible(journal));

    struct Step
    {
        const char* toggle;
        QSize size;
        bool journal;
        bool favoris;
    };
    // Each step toggles one panel from the state the step before left. The journal moves the
    // height between 441 and 337 (104 pixels), and favourites move the width between 732 and 558
    // (174 pixels). The fourth step returns to both panels shown.
    const Step steps[] = {
        {"toggleJournalButton", {732, 337}, false, true},
        {"toggleFavorisButton", {558, 337}, false, false},
        {"toggleJournalButton", {558, 441}, true, false},
        {"toggleFavorisButton", {732, 441}, true, true},
    };
    for (const Step& s : steps) {
        Probe().Click(s.toggle);
        EXPECT_EQ(m_dlg->ModelWindowSize(), s.size);
        // The preferences keep the journal in m_bAffichePlus and the favourites in
        // m_bAfficheDroite, as 1 or 0.
        EXPECT_EQ(Probe().Prefs().m_bAffichePlus, s.journal ? 1 : 0);
        EXPECT_EQ(Probe().Prefs().m_bAfficheDroite, s.favoris ? 1 : 0);
        EXPECT_EQ(visible(journal), s.journal);
        EXPECT_EQ(covered(journal), !s.journal);
        // The favourites list runs the whole height: its buttons show the panel whole.
        EXPECT_EQ(visible(sauvegarder), s.favoris);
        EXPECT_EQ(covered(favoris) && covered(sauvegarder), !s.favoris);
        // The user list must stay wholly in view whatever panels are shown.
        EXPECT_TRUE(visible(users));
        // Only the second step hides both panels, so it is the only one that saves this
        // screenshot.
        if (!s.journal && !s.favoris)
            SaveScreenshot(*m_dlg, QStringLiteral("main-no-panels"));
    }
}

// Text pasted into the message field, or the key typed with `key`.
TEST_F(MainDialogTest, MessageFieldTakesOneLineOfAtMost80Characters)
{
    // 79 characters leave room for exactly one more before the 80 limit.
    const QString x79(79, u'x');
    const QString refused = ToQt(kMessageTooLong);
    const struct
    {
        const char* name;
        QString before;
        QString pasted;
        QChar key;
        QString after;
    } cases[] = {
        {"line feed", {}, QStringLiteral("Bonjour\nsuite"), {}, QStringLiteral("Bonjour suite")},
        {"CR LF and tab", {}, QStringLiteral("a\r\nb\tc"), {}, QStringLiteral("a  b c")},
        {"79 characters", {}, x79, {}, x79},
        {"80 characters", {}, x79 + u'y', {}, x79 + u'y'},
        {"81 characters refused whole",
         QStringLiteral("ab"),
         x79 + QStringLiteral("yz"),
         {},
         QStringLiteral("ab")},
        {"line feed as the 80th", x79, QStringLiteral("\n"), {}, x79 + u' '},
        {"CR LF past 80 refused", x79, QStringLiteral("\r\n"), {}, x79},
        {"80th typed", x79, {}, u'y', x79 + u'y'},
        {"81st typed refused", x79 + u'y', {}, u'z', x79 + u'y'},
    };
    auto* edit = Find<QLineEdit>("messageEdit");
    auto* status = Find<QLabel>("statusLine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setText(c.before);
        // end(false) moves the cursor to the end without selecting, so pasted or typed text is
        // appended and replaces nothing.
        edit->end(false);
        // Clearing the status first means only this case's refusal message can show.
        status->clear();
        if (c.key.isNull()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            edit->paste();
        } else {
            QTest::keyClick(edit, c.key.toLatin1());
        }
        EXPECT_EQ(edit->text(), c.after);
        // Every accepted case changes the text, so unchanged text tells the refused cases apart.
        const bool wasRefused = c.after == c.before;
        EXPECT_EQ(status->text(), wasRefused ? refused : QString());
    }
}

TEST_F(MainDialogTest, FavouriteLabelEditorKeepsOneLine)
{
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    // One favourite at row 0 gives the view an item to edit.
    Probe().Favoris().InsertItem(0, "avant", kFavorisImageLoaded, 0);
    auto* view = Find<QListView>("favorisList");
    const struct
    {
        QString pasted;
        std::string label;
    } cases[] = {
        {QStringLiteral("Chef\nAdjoint"), "Chef Adjoint"},
        {QStringLiteral("\tChef\r\n"), " Chef  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Opens the view's editor on row 0; findChild then finds its QLineEdit under the view.
        view->edit(view->model()->index(0, 0));
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Selecting everything makes the paste replace the old label instead of adding to it.
        editor->selectAll();
        QGuiApplication::clipboard()->setText(c.pasted);
        editor->paste();
        EXPECT_EQ(FromQt(editor->text()), c.label);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter commits and closes the editor through queued calls.
        QApplication::processEvents();
        // processEvents does not run deferred deletes. Flushing them deletes the closed editor, so
        // the next iteration's findChild cannot return it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Probe().Favoris().GetItemText(0, 0), c.label);
    }
}

TEST_F(MainDialogTest, SystemCloseAndEscapeEndTheDialog)
{
    m_dlg->show();
    // The three ways to close are tried in turn: the system-menu close command, Escape, and the
    // quit action. The dialog is shown again before each, and only the first checks for a Rejected
    // result.
    m_dlg->OnSysCommand(CLorgneDlg::kScClose);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), QDialog::Rejected);
    m_dlg->show();
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg->isVisible());
    m_dlg->show();
    Find<QAction>("quitAction")->trigger();
    EXPECT_FALSE(m_dlg->isVisible());
}

} // namespace

namespace {

// After the first listing the switch shows the setting the utility tells; a
// utility that cannot tell leaves it released and named without a state.
TEST_F(MainDialogTest, ReceptionSwitchStartsFromWhatTheUtilityTells)
{
    // Answers are given in the utility's own byte form. The third is one the dialog cannot read,
    // so the switch must stay released and its name must carry no state.
    const struct
    {
        const char* answer;
        bool checked;
        QString name;
    } cases[] = {
        {"R\x82"
         "ception des messages d\x82sactiv\x82"
         "e pour prof01.\r\n",
         false, QStringLiteral("Réception des messages : désactivée")},
        {"R\x82"
         "ception des messages activ\x82"
         "e pour prof01.\r\n",
         true, QStringLiteral("Réception des messages : activée")},
        {"Option inconnue : /etat\r\n", false, QStringLiteral("Réception des messages")},
    };
    for (const auto& c : cases) {
        // Only a command whose arguments are exactly "/etat" gets the case's answer; any other
        // command gets empty output.
        m_runner.m_answer = [&c](const Command& command) {
            return command.args == std::vector<std::string>{"/etat"} ? std::string(c.answer)
                                                                     : std::string();
        };
        // The dialog is rebuilt after the answer is set, and the one SetUp made is destroyed when
        // the pointer is reassigned.
        m_dlg = std::make_unique<CLorgneDlg>(m_services.For(m_runner));
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        // Runs the queued slot calls posted to the dialog, so the start-up work queued when it is
        // shown has finished before the switch is checked.
        QCoreApplication::sendPostedEvents(m_dlg.get(), QEvent::MetaCall);
        auto* button = Find<QPushButton>("receptionButton");
        EXPECT_EQ(button->isChecked(), c.checked) << c.answer;
        EXPECT_EQ(button->accessibleName(), c.name);
        EXPECT_EQ(Probe().Reception(), c.checked ? 1 : 0);
        // The state query must be the last command run, with its output sent to log.txt.
        EXPECT_EQ(m_runner.m_commands.back().text, "f:\\public\\send.exe /etat > log.txt");
    }
}

} // namespace
