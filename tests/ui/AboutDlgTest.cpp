/*
 * Tests the About dialog against the six logon environment variables. The tests check which field
 * shows which variable, what unset variables give, that each opening reads the environment again,
 * that the fields are read-only but selectable, and that Enter closes the dialog. The fixture
 * keeps the ScopedLogon and the dialog in optionals, so a test can replace either one midway.
 */
#include "ui/AboutDlg.h"
#include "ScopedLogon.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test sets the logon variables it needs; the previous ones come back.
class AboutDlgTest : public ::testing::Test
{
protected:
    void SetLogon(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // Resetting first restores the earlier values before the new ScopedLogon records them as
        // the ones to put back later.
        m_logon.reset();
        m_logon.emplace(values);
    }

    CAboutDlg& Open()
    {
        // Any earlier dialog is destroyed before the new one is built. The new dialog takes the
        // environment as it is now.
        m_dlg.emplace();
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*m_dlg));
        return *m_dlg;
    }

    QLineEdit* Edit(const char16_t* name)
    {
        // EXPECT rather than ASSERT: a missing control is reported, and nullptr is still returned
        // to the caller.
        auto* edit = m_dlg->findChild<QLineEdit*>(QString::fromUtf16(name));
        EXPECT_NE(edit, nullptr);
        return edit;
    }

    std::optional<ScopedLogon> m_logon;
    std::optional<CAboutDlg> m_dlg;
};

TEST_F(AboutDlgTest, ShowsTheLogonReadFromTheEnvironment)
{
    // All six variables are given, so none of them is unset.
    SetLogon({{"FN", "Jos\xC3\xA9 Tremblay"},
              {"USERNAME", "TREMBJ"},
              {"CN", "420.MONTVALOR"},
              {"COMPUTERNAME", "WKS-C246-005"},
              {"STA", "0001"},
              {"HOME", "H:\\TREMBJ"}});
    CAboutDlg& dlg = Open();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("A propos de lorgne"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("nameLabel"))->text(),
              QStringLiteral("Veillard 5~14.4"));
    EXPECT_EQ(Edit(u"nomEdit")->text(), QStringLiteral("José Tremblay"));
    EXPECT_EQ(Edit(u"matriculeEdit")->text(), QStringLiteral("TREMBJ"));
    // The context field shows CN with a leading dot: 420.MONTVALOR is shown as .420.MONTVALOR.
    EXPECT_EQ(Edit(u"contexteEdit")->text(), QStringLiteral(".420.MONTVALOR"));
    EXPECT_EQ(Edit(u"ordinateurEdit")->text(), QStringLiteral("WKS-C246-005"));
    EXPECT_EQ(Edit(u"stationEdit")->text(), QStringLiteral("0001"));
    EXPECT_EQ(Edit(u"repertoireEdit")->text(), QStringLiteral("H:\\TREMBJ"));
    EXPECT_TRUE(Edit(u"urlEdit")->text().startsWith(QStringLiteral("https://")));
    SaveScreenshot(dlg, QStringLiteral("about"));
}

TEST_F(AboutDlgTest, UnsetVariablesGiveEmptyFieldsAndTheContextDot)
{
    SetLogon({{"USERNAME", "TREMBJ"}});
    Open();
    // With CN unset, the context field shows the dot alone.
    EXPECT_EQ(Edit(u"contexteEdit")->text(), QStringLiteral("."));
    for (const char16_t* name : {u"nomEdit", u"stationEdit", u"repertoireEdit", u"ordinateurEdit"})
        EXPECT_EQ(Edit(name)->text(), QString()) << QString::fromUtf16(name).toStdString();
}

TEST_F(AboutDlgTest, EachOpeningReadsTheEnvironmentAgain)
{
    SetLogon({{"CN", "241.MONTVALOR"}});
    Open();
    SetLogon({{"CN", "PROFS.MONTVALOR"}});
    // The second Open replaces the first dialog, so the check reads the dialog built after CN
    // changed.
    Open();
    EXPECT_EQ(Edit(u"contexteEdit")->text(), QStringLiteral(".PROFS.MONTVALOR"));
}

TEST_F(AboutDlgTest, FieldsAreReadOnlyButTheirTextCanBeSelected)
{
    SetLogon({{"USERNAME", "TREMBJ"}});
    Open();
    for (const char16_t* name : {u"urlEdit", u"matriculeEdit"}) {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        const QString before = edit->text();
        // The typed keys must leave the text unchanged, while Ctrl+A must still select all of it.
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(edit->selectedText(), before);
    }
}

TEST_F(AboutDlgTest, EnterCloses)
{
    Open();
    // Return goes to whichever widget has focus when the dialog opens, so no button is named.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_dlg->isVisible());
}

} // namespace
