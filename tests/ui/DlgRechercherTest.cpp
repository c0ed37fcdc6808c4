/*
 * Drives the search dialog through its matricule edit with real key and mouse events. The tests
 * check the nine-character limit, the Windows-1252 bytes handed back on acceptance, the refusal of
 * an over-long text, and the empty result on cancel. FakeChoosers records the messages the dialog
 * shows, so a refusal can be counted without a real message box.
 */
#include "ui/DlgRechercher.h"
#include "FakeChoosers.h"
#include "UiTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DlgRechercherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
        m_pEdit = m_dlg.findChild<QLineEdit*>(QStringLiteral("matriculeEdit"));
        ASSERT_NE(m_pEdit, nullptr);
    }

    FakeChoosers m_choosers;
    // Declared after m_choosers so that the fake exists before the dialog is built on it.
    CDlgRechercher m_dlg{m_choosers};
    QLineEdit* m_pEdit = nullptr;
};

TEST_F(DlgRechercherTest, EditHasTheFocusAndKeepsNineCharacters)
{
    EXPECT_EQ(QApplication::focusWidget(), m_pEdit);
    QTest::keyClicks(m_pEdit, QStringLiteral("abcdefghij"));
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("abcdefghi"));
}

TEST_F(DlgRechercherTest, EnterTakesTheTextAsTypedInWindows1252)
{
    TypeText(m_pEdit, QStringLiteral(" Ébé"));
    QTest::keyClick(m_pEdit, Qt::Key_Return);
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    // The four typed characters give four bytes, one byte each, accented letters included.
    EXPECT_EQ(m_dlg.m_strMatricule, "\x20\xC9\x62\xE9");
}

TEST_F(DlgRechercherTest, OverLongTextIsRefusedAndTheDialogStaysOpen)
{
    // 32767 is QLineEdit's own default limit, so the nine-character check made at OK is all that
    // is left to refuse the ten letters.
    m_pEdit->setMaxLength(32767); // as if the limit had been bypassed
    m_pEdit->setText(QStringLiteral("abcdefghij"));
    QTest::mouseClick(m_dlg.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_TRUE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.m_strMatricule, "");
    ASSERT_EQ(m_choosers.m_messages.size(), 1);
    EXPECT_TRUE(m_choosers.m_messages.first().contains(QStringLiteral("9 caractères")));
}

TEST_F(DlgRechercherTest, CancelAndEscapeLeaveTheFieldEmpty)
{
    QTest::keyClicks(m_pEdit, QStringLiteral("dupont"));
    QTest::keyClick(m_pEdit, Qt::Key_Escape);
    EXPECT_EQ(m_dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.m_strMatricule, "");
}

} // namespace
