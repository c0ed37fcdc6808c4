/*
 * Runs the main window against data files it cannot read or write, once for each kind listed in
 * kUnreadableKinds. The tests check three things: start-up falls back to the defaults, each
 * failing action names the file in the status line or on stderr, and write-protected files keep
 * their bytes. Plant is called with the parameter and a file name to put that kind of file in
 * place, either before Start or during a session. Destroying the window with m_dlg.reset() is what
 * writes dialog.ini, so stderr is captured around it.
 */
#include "MainWindowTest.h"
#include "UnreadableFile.h"
#include "netware/Journal.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FileFailureBase : public MainWindowTest
{
protected:
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
};

// Each TEST_P below runs once per value of kUnreadableKinds, and the instantiation names each run
// by Name() of that value.
class FileFailureTest : public FileFailureBase, public ::testing::WithParamInterface<Unreadable>
{
};

// None of the data files can be read: the window comes up with the defaults.
TEST_P(FileFailureTest, StartsWithDefaultsWhenNoDataFileCanBeRead)
{
    for (const char* file : {"dialog.ini", "groupe.ini", "journal.log"})
        Plant(GetParam(), file);
    Start();
    EXPECT_EQ(m_dlg->ModelWindowSize(), QSize(732, 441)); // both panels, as without dialog.ini
    EXPECT_EQ(Probe().Favoris().GetItemCount(), 0);
    EXPECT_EQ(Probe().Journal(), "");
    EXPECT_EQ(Status(), "Nombre d'utilisateur(s): 2 / 2");
}

// The files go bad while the program runs: each action says what failed and
// the window stays usable.
TEST_P(FileFailureTest, MidSessionFailuresAreToldInTheStatusLine)
{
    Start();
    // A non-empty journal makes the later empty Journal() show that the reload failed, rather than
    // that the file had nothing to show.
    WriteBytes("journal.log", "[a] <     ab>: un\r\r\n");
    Plant(GetParam(), "groupe.ini");
    Click("sauvegarderButton");
    // Only the start of the message is matched; the streamed Status() prints the whole line when
    // the check fails.
    EXPECT_NE(Probe().Status().find("groupe.ini n'a pas pu"), std::string::npos) << Status();

    Plant(GetParam(), "journal.log");
    Probe().Click("toggleJournalButton");
    Probe().Click("toggleJournalButton"); // shown again: reloads the journal, which cannot be read
    EXPECT_EQ(Probe().Journal(), "");
    Click("clearJournalButton");
    if (GetParam() != Unreadable::ReadError) { // a file of /proc takes the truncation
        EXPECT_EQ(Probe().Status(), kJournalNotCleared);
    }

    Plant(GetParam(), "dialog.ini");
    ::testing::internal::CaptureStderr();
    // Closing the window writes dialog.ini, and its failure can only go to stderr since the status
    // line goes away with the window.
    m_dlg.reset();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("dialog.ini n'a pas pu"),
              std::string::npos);
}

// The lambda names each instance after the kind, so a failing run reports which kind of unreadable
// file caused it.
INSTANTIATE_TEST_SUITE_P(Kinds, FileFailureTest, ::testing::ValuesIn(kUnreadableKinds),
                         [](const auto& p) { return std::string(Name(p.param)); });

TEST_F(FileFailureBase, ProtectedFilesAreNotReplaced)
{
    const std::string favourites = "Marie Roy:mroy:.420.MONTVALOR\r\n";
    const std::string prefs = "AffichePlus:0\r\nAfficheDroite:0\r\n";
    WriteBytes("groupe.ini", favourites);
    WriteBytes("dialog.ini", prefs);
    // Read-only permissions make every write fail while reads still work; both files are later
    // compared byte for byte with what was written here.
    fs::permissions("groupe.ini", fs::perms::owner_read | fs::perms::group_read);
    fs::permissions("dialog.ini", fs::perms::owner_read);
    Start();
    // Removing favourite 0 makes the list differ from the file, so a save that did write would
    // change groupe.ini's bytes.
    Probe().Click("removeFavorisButton");
    Probe().Favoris().SelectOnly(0);
    Probe().Click("removeFavorisButton");
    Click("sauvegarderButton");
    EXPECT_NE(Probe().Status().find("groupe.ini est prot\xE9g\xE9"), std::string::npos) << Status();
    EXPECT_EQ(ReadBytes("groupe.ini"), favourites);

    // Toggling a panel changes the preferences, so closing must try to write dialog.ini.
    Probe().Click("toggleFavorisButton");
    ::testing::internal::CaptureStderr();
    m_dlg.reset();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("dialog.ini est prot"),
              std::string::npos);
    EXPECT_EQ(ReadBytes("dialog.ini"), prefs);
}

} // namespace
