// Pictures of the program on the demo network, for the README and for a look
// by eye: build/screenshots/main-window.png, floor-plan.png and
// favourites-without-journal.png.
#include "LorgneDlgProbe.h"
#include "MainWindowTest.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "UiTestSupport.h"
#include "netware/CommandRunner.h"
#include "ui/DlgPlan.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Copies the demo network under the current directory as "network". The source is
// VEILLARD_DEMO_NETWORK when that is set, otherwise the VEILLARD_DEMO_NETWORK_DIR macro.
std::string DemoCopy()
{
    const char* demo = std::getenv("VEILLARD_DEMO_NETWORK");
    const std::filesystem::path to = std::filesystem::current_path() / "network";
    std::filesystem::copy(demo ? demo : VEILLARD_DEMO_NETWORK_DIR, to,
                          std::filesystem::copy_options::recursive);
    return to.string();
}

TEST(ScreenshotTest, MainWindowAndFloorPlanOnTheDemoNetwork)
{
    TempDir dir;
    // For the test's scope, these variables point the program at the copy, logged on as prof01 in
    // the teachers' context.
    ScopedEnv network("VEILLARD_NETWORK", DemoCopy());
    ScopedEnv user("USERNAME", "prof01");
    ScopedEnv context("CN", "PROFESSEURS.MONTVALOR");
    WriteBytes("groupe.ini",
               "Zo\xE9 Lachance:4200007:.420.MONTVALOR\r\nS\xE9"
               "bastien Lefebvre:prof02:"
               ".PROFESSEURS.MONTVALOR\r\nMarc Absent:prof99:.PROFESSEURS.MONTVALOR\r\n");
    CommandRunner runner;
    TestServices services;
    // The fixed clock stamps the journal lines that appear in the picture.
    services.m_clock = FixedClock({"12/12/26", "10:15:00"});
    CLorgneDlg dlg(services.For(runner));
    const LorgneDlgProbe probe(dlg);
    ShowAndListFirst(dlg);

    // One message is sent to row 1 so the journal panel has a line, and a second is left typed in
    // the field for the picture.
    probe.Users().SelectOnly(1);
    dlg.findChild<QLineEdit*>(QStringLiteral("messageEdit"))
        ->setText(QStringLiteral("Réunion à 14 h au C246"));
    probe.Click("envoyerButton");
    dlg.findChild<QLineEdit*>(QStringLiteral("messageEdit"))->setText(QStringLiteral("Merci !"));
    ASSERT_FALSE(probe.Journal().empty());
    SaveScreenshot(dlg, QStringLiteral("main-window"));

    // Everyone listed, then the plan of D247 with one workstation picked.
    dlg.findChild<QComboBox*>(QStringLiteral("groupeCombo"))->setCurrentIndex(8);
    probe.Click("miseAJourButton");
    // The plan is built on the probe's campus after the full listing, so its workstations carry
    // their users.
    CDlgPlan plan(&probe.Cegep(), services.m_choosers);
    plan.findChild<QComboBox*>(QStringLiteral("roomCombo"))->setCurrentIndex(2);
    plan.OnLButtonDown(QPoint(75, 275)); // prof01's workstation
    // The click must have picked a user, or the picture would show no selection.
    ASSERT_FALSE(plan.m_user.IsEmpty());
    plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plan));
    SaveScreenshot(plan, QStringLiteral("floor-plan"));
}

TEST(ScreenshotTest, FavouritesWithoutTheJournalAndTheDemoNotice)
{
    TempDir dir;
    ScopedEnv network("VEILLARD_NETWORK", DemoCopy());
    ScopedEnv user("USERNAME", "prof01");
    ScopedEnv context("CN", "PROFESSEURS.MONTVALOR");
    WriteBytes("dialog.ini", "AffichePlus:0\r\nAfficheDroite:1\r\nTextBkColor:255 255 255 255\r\n"
                             "TextColor:0 0 0 0\r\n");
    WriteBytes("groupe.ini",
               "Marie-Ang\xE9lique de la Fontaine-Beauregard:4200003:.420.MONTVALOR\r\n"
               "S\xE9"
               "bastien Lefebvre:prof02:.PROFESSEURS.MONTVALOR\r\n");
    CommandRunner runner;
    TestServices services;
    // The start note is set on the services before the window is built, so it joins the first
    // listing's status.
    LorgneServices withNote = services.For(runner);
    withNote.startNote = "R\xE9seau de d\xE9monstration : vous \xEAtes prof01";
    CLorgneDlg dlg(std::move(withNote));
    ShowAndListFirst(dlg);
    // Processing events lets the views lay out before the checks and the picture.
    QCoreApplication::processEvents();

    // Said once, after the first listing's counts.
    auto* status = dlg.findChild<QLabel*>(QStringLiteral("statusLine"));
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Nombre d'utilisateur(s): ")));
    EXPECT_TRUE(
        status->text().endsWith(QStringLiteral(" - Réseau de démonstration : vous êtes prof01")));
    // The long name fits the list, cut with an ellipsis by the painter.
    auto* favoris = dlg.findChild<QListView*>(QStringLiteral("favorisList"));
    // The long favourite's item rectangle must be no wider than the list's viewport.
    EXPECT_LE(favoris->visualRect(favoris->model()->index(0, 0)).width(),
              favoris->viewport()->width());
    SaveScreenshot(dlg, QStringLiteral("favourites-without-journal"));

    // A later refresh rewrites the status without the note, so the note is shown only once.
    LorgneDlgProbe(dlg).Click("miseAJourButton");
    EXPECT_FALSE(status->text().contains(QStringLiteral("démonstration")));
}

} // namespace
