#include "AboutDlg.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

const char* const kVariables[] = {"FN", "USERNAME", "CN", "COMPUTERNAME", "STA", "HOME"};

// Sets the logon variables for one test and puts the previous ones back.
class AboutDlgTest : public ::testing::Test
{
protected:
    AboutDlgTest()
    {
        for (const char* name : kVariables)
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
    }
    ~AboutDlgTest() override
    {
        for (const char* name : kVariables) {
            const auto it = m_saved.find(name);
            if (it == m_saved.end())
                qunsetenv(name);
            else
                qputenv(name, it->second);
        }
    }

    static void SetLogon(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const char* name : kVariables)
            qunsetenv(name);
        for (const auto& [name, value] : values)
            qputenv(name, QByteArray(value));
    }

    CAboutDlg& Open()
    {
        m_dlg.emplace();
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*m_dlg));
        return *m_dlg;
    }

    QLineEdit* Edit(const char16_t* name)
    {
        auto* edit = m_dlg->findChild<QLineEdit*>(QString::fromUtf16(name));
        EXPECT_NE(edit, nullptr);
        return edit;
    }

    std::map<const char*, QByteArray> m_saved;
    std::optional<CAboutDlg> m_dlg;
};

TEST_F(AboutDlgTest, ShowsTheLogonReadFromTheEnvironment)
{
    SetLogon({{"FN", "Jos\xE9 Tremblay"}, {"USERNAME", "TREMBJ"}, {"CN", "420.MONTVALOR"},
              {"COMPUTERNAME", "WKS-C246-005"}, {"STA", "0001"}, {"HOME", "H:\\TREMBJ"}});
    CAboutDlg& dlg = Open();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("A propos de lorgne"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), QStringLiteral("Veillard 5~14.4"));
    EXPECT_EQ(Edit(u"nomEdit")->text(), QStringLiteral("José Tremblay"));
    EXPECT_EQ(Edit(u"matriculeEdit")->text(), QStringLiteral("TREMBJ"));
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
    EXPECT_EQ(Edit(u"contexteEdit")->text(), QStringLiteral("."));
    for (const char16_t* name : {u"nomEdit", u"stationEdit", u"repertoireEdit", u"ordinateurEdit"})
        EXPECT_EQ(Edit(name)->text(), QString()) << QString::fromUtf16(name).toStdString();
}

TEST_F(AboutDlgTest, EachOpeningReadsTheEnvironmentAgain)
{
    SetLogon({{"CN", "241.MONTVALOR"}});
    Open();
    SetLogon({{"CN", "PROFS.MONTVALOR"}});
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
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(edit->selectedText(), before);
    }
}

TEST_F(AboutDlgTest, EnterCloses)
{
    Open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_dlg->isVisible());
}

} // namespace
