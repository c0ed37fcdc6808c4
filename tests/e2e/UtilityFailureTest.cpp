#include "FakeCommandRunner.h"
#include "MainWindowTest.h"
#include "netware/CommandRunner.h"
#include "netware/LockingRunner.h"
#include "netware/WorkingFileLock.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "Nombre d'utilisateur(s): ";

class UtilityFailureTest : public MainWindowTest
{
protected:
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    void Send(const char* matricule, const char* message)
    {
        Probe().Users().SelectOnly(RowOf(matricule));
        Probe().FocusIn("userList");
        Find<QLineEdit>("messageEdit")->setText(QString::fromLatin1(message));
        Click("envoyerButton");
    }

    bool Has(const std::string& part) const
    {
        return Probe().Status().find(part) != std::string::npos;
    }

    // The window goes before the runners it was given.
    void TearDown() override { m_dlg.reset(); }

    FakeCommandRunner m_slow;
    std::optional<CommandRunner> m_ownRunner; // made once the test's environment is set
};

// While a utility runs, the window is on screen with the busy cursor, keeps
// handling what is waiting, and drops clicks instead of queueing them.
TEST_F(UtilityFailureTest, WindowIsShownAndBusyWhileAUtilityRuns)
{
    FakeCommandRunner& slow = m_slow;
    int runs = 0;
    slow.m_whileRunning = [&](const Command&) {
        ++runs;
        EXPECT_TRUE(m_dlg->isVisible());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        bool handled = false;
        QTimer::singleShot(0, [&handled] { handled = true; });
        Click("miseAJourButton");
        ASSERT_TRUE(slow.m_waitHook);
        slow.m_waitHook();
        EXPECT_TRUE(handled);
    };
    Start(&slow); // the first listing, then the reception setting
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(slow.m_commands.size(), 2u); // the clicks during the runs started nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Click("miseAJourButton");
    EXPECT_EQ(slow.m_commands.size(), 3u);
}

// Stand-ins that hang while the file "bloque" is in the working folder and
// otherwise run the real ones.
class HangTest : public UtilityFailureTest
{
protected:
    void SetUp() override
    {
        fs::create_directory(m_public);
        for (const char* name : {"nlist", "send"}) {
            const fs::path real = fs::path(VEILLARD_UTILITIES_BIN_DIR) / name;
            WriteBytes(m_public / name,
                       std::string("#!/bin/sh\n[ -e bloque ] && exec sleep 600\nexec '") +
                           real.string() + "' \"$@\"\n");
            fs::permissions(m_public / name, fs::perms::owner_all);
        }
    }

    const fs::path m_public = fs::current_path() / "public";
    ScopedEnv m_env{"VEILLARD_PUBLIC", m_public.string()};
};

// A short time limit, only for the steps that must run into it: runs meant to
// succeed keep the default, however loaded the machine.
constexpr const char* kShortLimit = "0.2";

TEST_F(HangTest, UtilitiesThatNeverAnswerAreStoppedAndNamed)
{
    m_ownRunner.emplace();
    WriteBytes("bloque", "");
    {
        const ScopedEnv limit("VEILLARD_DELAI", kShortLimit);
        Start(&*m_ownRunner);
    }
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(Probe().Status(), kPrefix + "0 / 0 - f:\\public\\nlist.exe n'a pas r\xE9pondu en 0,2 "
                                          "s et a \xE9t\xE9 arr\xEAt\xE9.");
    EXPECT_EQ(Probe().Users().GetItemCount(), 0);

    fs::remove("bloque");
    Click("miseAJourButton"); // usable again
    EXPECT_EQ(Probe().Status(), kPrefix + "2 / 2");

    WriteBytes("bloque", "");
    {
        const ScopedEnv limit("VEILLARD_DELAI", kShortLimit);
        Send("prof02", "Salut");
    }
    EXPECT_EQ(Probe().Status(), "send n'a pas r\xE9pondu en 0,2 s et a \xE9t\xE9 arr\xEAt\xE9.");
    EXPECT_EQ(Probe().Users().GetImage(RowOf("prof02")), kImageNotConfirmed);
    EXPECT_NE(ReadBytes("journal.log").find("< prof02>: Salut"), std::string::npos);

    {
        const ScopedEnv limit("VEILLARD_DELAI", kShortLimit);
        Click("receptionButton");
    }
    EXPECT_EQ(Probe().Status(),
              "f:\\public\\send.exe n'a pas r\xE9pondu en 0,2 s et a \xE9t\xE9 arr\xEAt\xE9.");
    EXPECT_EQ(Probe().Reception(), 1);

    fs::remove("bloque");
    Send("prof02", "Salut");
    EXPECT_EQ(Probe().Users().GetImage(RowOf("prof02")), kImageDelivered);
}

// Another copy of the program works in this folder and keeps it for longer
// than the limit: nothing runs, nothing of the other copy's is touched, and
// the status says so; once it is done, everything works again.
TEST_F(UtilityFailureTest, AnotherCopyKeepingTheFolderIsWaitedForAtMostTheLimit)
{
    const std::string busy = "une autre copie de Veillard utilise ce dossier.";
    for (const bool lockIsFolder : {false, true}) {
        SCOPED_TRACE(lockIsFolder ? "veillard.lock is a folder" : "veillard.lock is a file");
        fs::remove_all(WorkingFileLock::kFileName);
        if (lockIsFolder)
            fs::create_directory(WorkingFileLock::kFileName);
        WriteBytes("list.txt", "Utilisateur: autrecopie\r\n");
        auto other = std::make_unique<WorkingFileLock>();
        ASSERT_TRUE(other->IsHeld());
        {
            const ScopedEnv limit("VEILLARD_DELAI", kShortLimit);
            Start();
        }
        EXPECT_EQ(Probe().Status(),
                  kPrefix + "0 / 0 - f:\\public\\nlist.exe n'a pas \xE9t\xE9 lanc\xE9 : " + busy);
        EXPECT_EQ(ReadBytes("list.txt"), "Utilisateur: autrecopie\r\n");

        other.reset();
        Click("miseAJourButton");
        EXPECT_EQ(Probe().Status(), kPrefix + "2 / 2");

        other = std::make_unique<WorkingFileLock>();
        {
            const ScopedEnv limit("VEILLARD_DELAI", kShortLimit);
            Send("prof02", "Salut");
        }
        EXPECT_EQ(Probe().Status(), "send n'a pas \xE9t\xE9 lanc\xE9 : " + busy);
        EXPECT_EQ(Find<QLineEdit>("messageEdit")->text(),
                  QStringLiteral("Salut")); // kept for another try
        EXPECT_EQ(m_net.Mailbox("prof02", ".PROFESSEURS.MONTVALOR"), "");
        other.reset();
        m_dlg.reset();
    }
}

// A folder where no lock can be had: the program works as before and says
// once that another copy could mix its answers with this one's.
TEST_F(UtilityFailureTest, FolderWithoutLocksIsToldOnce)
{
    fs::create_symlink("/nulle/part/veillard.lock", WorkingFileLock::kFileName);
    Start();
    EXPECT_EQ(Probe().Status(), kPrefix + "2 / 2 - " + kNoLockWarning);
    Click("miseAJourButton");
    EXPECT_EQ(Probe().Status(), kPrefix + "2 / 2");
}

// list.txt and log.txt that cannot be created: no stale answer is shown as
// current, and the status line says which file and which utility.
TEST_F(UtilityFailureTest, OutputFilesThatCannotBeCreatedAreTold)
{
    WriteBytes(
        "vieux",
        "Utilisateur: ancien\r\nNom de famille:  Ancien\r\n\r\n  Adresse IP: 172.21.1.236\r\n\r\n");
    fs::create_directory("list.txt");
    fs::copy_file("vieux", "list.txt/list.txt");
    Start();
    EXPECT_EQ(Probe().Status(), kPrefix + "0 / 0 - list.txt n'a pas pu \xEAtre cr\xE9\xE9 : "
                                          "f:\\public\\nlist.exe n'a pas \xE9t\xE9 lanc\xE9.");
    fs::remove_all("list.txt");
    Click("miseAJourButton");
    EXPECT_EQ(Probe().Status(), kPrefix + "2 / 2");

    fs::remove("log.txt"); // the reception setting's answer at start
    fs::create_directory("log.txt");
    Send("prof02", "Salut");
    EXPECT_EQ(Probe().Status(),
              "log.txt n'a pas pu \xEAtre cr\xE9\xE9 : send n'a pas \xE9t\xE9 lanc\xE9.");
    EXPECT_EQ(Probe().Users().GetImage(RowOf("prof02")), kImageNotConfirmed);
    Click("receptionButton");
    EXPECT_EQ(
        Probe().Status(),
        "log.txt n'a pas pu \xEAtre cr\xE9\xE9 : f:\\public\\send.exe n'a pas \xE9t\xE9 lanc\xE9.");
    EXPECT_TRUE(fs::is_directory("log.txt"));
}

// A listing utility that cannot be found: its own line is shown.
TEST_F(UtilityFailureTest, MissingListingUtilityIsNamed)
{
    {
        const ScopedEnv noPublic("VEILLARD_PUBLIC", (fs::current_path() / "vide").string());
        m_ownRunner.emplace();
    }
    Start(&*m_ownRunner);
    EXPECT_TRUE(Has(kPrefix + "0 / 0 - Programme introuvable : f:\\public\\nlist.exe"))
        << Probe().Status();
}

} // namespace
