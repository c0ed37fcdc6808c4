/*
 * Opens the preferences dialog on a CUserPref backed by an ini file in a fresh temporary folder,
 * and drives it through key presses and clicks. FakeChoosers sets what the colour and file
 * choosers return and records the messages shown. The tests check what the edits show at opening,
 * which typed colours are refused and where the focus then lands, and how the transparent box
 * decides the stored background. They also check that choosers only touch the edits until OK, and
 * that image paths are stored with doubled backslashes and bounded in length.
 */
#include "ui/DlgUserPref.h"
#include "FakeChoosers.h"
#include "TempDir.h"
#include "UiTestSupport.h"
#include "netware/UserPref.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// Preferences on a file of a fresh folder: black text on no background colour, no image.
class DlgUserPrefTest : public ::testing::Test
{
protected:
    CDlgUserPref& Open()
    {
        // emplace destroys any dialog already open, so a test can open a second one on the same
        // preferences.
        m_dlg.emplace(&m_prefs, m_choosers);
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*m_dlg));
        return *m_dlg;
    }

    template <class Widget> Widget* Find(const char16_t* name)
    {
        auto* widget = m_dlg->findChild<Widget*>(QString::fromUtf16(name));
        // The check fails the test when no child has that name.
        EXPECT_NE(widget, nullptr);
        return widget;
    }

    // Replaces the text of an edit from the keyboard.
    void Retype(const char16_t* name, const QString& text)
    {
        auto* edit = Find<QLineEdit>(name);
        edit->setFocus();
        // Ctrl+A selects the whole text, so the Delete that follows empties the edit before the
        // new text is typed.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }

    // Sent to whichever widget has the focus, as a user pressing Return would do; at opening that
    // is the OK button.
    void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    void Click(const char16_t* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }

    QString Text(const char16_t* name) { return Find<QLineEdit>(name)->text(); }

    TempDir m_dir;
    // m_dir is declared first, so its folder exists when the preferences are built on a file
    // inside it.
    CUserPref m_prefs{(m_dir.Path() / "dialog.ini").string()};
    FakeChoosers m_choosers;
    // Empty until Open, so a test can change the preferences before the dialog reads them.
    std::optional<CDlgUserPref> m_dlg;
};

TEST_F(DlgUserPrefTest, OpensOnThePreferences)
{
    // 0xFF000000 is 4278190080 in decimal, the text the background edit must show; 0x0000FF gives
    // 255 for the text colour.
    m_prefs.m_crTextBkColor = 0xFF000000; // a marker, not the no-colour value
    m_prefs.m_crTextColor = 0x0000FF;
    m_prefs.SetImageFond("C:\\img\\fond.bmp");
    Open();
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Préférences"));
    EXPECT_EQ(Text(u"fondEdit"), QStringLiteral("4278190080"));
    EXPECT_EQ(Text(u"texteEdit"), QStringLiteral("255"));
    // The edit shows each backslash of the stored path doubled.
    EXPECT_EQ(Text(u"imageEdit"), QStringLiteral("C:\\\\img\\\\fond.bmp"));
    // The box stays clear because the background is not the no-colour value 0xFFFFFFFF.
    EXPECT_FALSE(Find<QCheckBox>(u"transparentCheck")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(u"okButton"));
}

struct RefusedCase
{
    const char* name;
    const char16_t* field;
    const char16_t* text;
};

class RefusedColourTest : public DlgUserPrefTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedColourTest, IsRefusedWithTheFocusOnItAndNothingStored)
{
    const RefusedCase& c = GetParam();
    Open();
    // The image edit is changed first, so the test can show that a refused colour keeps every
    // field from being stored, the image included.
    Retype(u"imageEdit", QStringLiteral("neuf.png"));
    Retype(c.field, QString::fromUtf16(c.text));
    PressEnter();

    EXPECT_TRUE(m_dlg->isVisible());
    ASSERT_EQ(m_choosers.m_messages.size(), 1);
    EXPECT_TRUE(m_choosers.m_messages.first().contains(QStringLiteral("nombre entier positif")));
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(c.field));
    // 0, 0xFFFFFFFF and an empty image are the fresh file's values, so nothing reached the
    // preferences.
    EXPECT_EQ(m_prefs.m_crTextColor, 0u);
    EXPECT_EQ(m_prefs.m_crTextBkColor, 0xFFFFFFFFu);
    EXPECT_STREQ(m_prefs.m_szImageFond, "");
}

// Only decimal digits, with optional blanks around them, are taken. A sign, a letter, an inner
// blank, a 0x prefix, an empty text, or anything above 32 bits is refused; 4294967296 is 2 to the
// 32nd.
const RefusedCase kRefusedCases[] = {
    {"Empty", u"texteEdit", u""},
    {"BlanksOnly", u"fondEdit", u" \t "},
    {"Minus", u"texteEdit", u"-1"},
    {"Plus", u"fondEdit", u"+5"},
    {"TrailingLetter", u"texteEdit", u"12a"},
    {"InnerBlank", u"fondEdit", u"1 2"},
    {"Hexadecimal", u"texteEdit", u"0xFF"},
    {"Over32Bits", u"fondEdit", u"4294967296"},
};

// The generator turns each case's name into the test's suffix, so the names must stay unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Fields, RefusedColourTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DlgUserPrefTest, NumbersWithBlanksAroundAreTaken)
{
    // A background of 0 opens with the transparent box clear. With the default no-colour value the
    // box would be ticked and the typed background ignored.
    m_prefs.m_crTextBkColor = 0;
    Open();
    Retype(u"texteEdit", QStringLiteral(" \t255\t "));
    // 16777215 is 0xFFFFFF, the highest 24-bit colour.
    Retype(u"fondEdit", QStringLiteral("  16777215"));
    PressEnter();
    EXPECT_EQ(m_dlg->result(), QDialog::Accepted);
    EXPECT_EQ(m_prefs.m_crTextColor, 255u);
    EXPECT_EQ(m_prefs.m_crTextBkColor, 16777215u);
}

struct TransparentCase
{
    const char* name;
    std::uint32_t crInitial; // the preferences' background when the dialog opens
    bool bTick;              // toggle the box once with the space bar
    const char16_t* fond;    // typed into the background edit, or nothing
    // The background expected in the preferences after OK.
    std::uint32_t crStored;
};

class TransparentTest : public DlgUserPrefTest,
                        public ::testing::WithParamInterface<TransparentCase>
{
};

TEST_P(TransparentTest, DecidesTheStoredBackground)
{
    const TransparentCase& c = GetParam();
    m_prefs.m_crTextBkColor = c.crInitial;
    Open();
    if (c.fond)
        Retype(u"fondEdit", QString::fromUtf16(c.fond));
    if (c.bTick) {
        auto* check = Find<QCheckBox>(u"transparentCheck");
        check->setFocus();
        // The space bar toggles the focused box once, so a box ticked at opening ends clear.
        QTest::keyClick(check, Qt::Key_Space);
    }
    Click(u"okButton");
    EXPECT_EQ(m_dlg->result(), QDialog::Accepted);
    EXPECT_EQ(m_prefs.m_crTextBkColor, c.crStored);
}

// A box ticked over 0x00FF00 stores 0xFFFFFFFF and ignores the typed 123. A box ticked at opening
// by 0xFFFFFFFF and then cleared stores the typed 16777215, or, with nothing typed, the 0xFFFFFFFF
// the edit still holds. An untouched 0xFF000000 stays as it was.
const TransparentCase kTransparentCases[] = {
    {"TickedStoresNoColourWhateverTheEdit", 0x00FF00, true, u"123", 0xFFFFFFFF},
    {"UntickedStoresTheEdit", 0xFFFFFFFF, true, u"16777215", 16777215},
    {"UntickedWithTheNoColourValueStillShown", 0xFFFFFFFF, true, nullptr, 0xFFFFFFFF},
    {"UntouchedColourStays", 0xFF000000, false, nullptr, 0xFF000000},
};

INSTANTIATE_TEST_SUITE_P(Boxes, TransparentTest, ::testing::ValuesIn(kTransparentCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DlgUserPrefTest, ConfirmedBackgroundColourUnticksTransparent)
{
    m_choosers.m_colour = 0x80FF00u;
    Open();
    Click(u"fondButton");
    // The chooser starts on the preferences' background, the fresh file's no-colour value.
    EXPECT_EQ(m_choosers.m_colourInitials, std::vector<std::uint32_t>{0xFFFFFFFF});
    // 0x80FF00 is 8453888 in decimal.
    EXPECT_EQ(Text(u"fondEdit"), QStringLiteral("8453888"));
    // Confirming a colour clears the transparent box, so OK stores the chosen colour.
    EXPECT_FALSE(Find<QCheckBox>(u"transparentCheck")->isChecked());
    Click(u"okButton");
    EXPECT_EQ(m_prefs.m_crTextBkColor, 0x80FF00u);
}

TEST_F(DlgUserPrefTest, CancelledChooserShowsTheDialogValuesAgain)
{
    // No colour or file is set on the fake, so both choosers come back without a choice.
    m_prefs.m_crTextColor = 42;
    Open();
    Retype(u"texteEdit", QStringLiteral("7"));
    Retype(u"imageEdit", QStringLiteral("tapé.png"));
    Click(u"texteButton");
    // The chooser opens on the stored 42, not on the typed 7.
    EXPECT_EQ(m_choosers.m_colourInitials, std::vector<std::uint32_t>{42});
    EXPECT_EQ(Text(u"texteEdit"), QStringLiteral("42"));
    // The typed image is dropped too, since after the cancel every edit shows the preferences
    // again, and the image there is empty.
    EXPECT_EQ(Text(u"imageEdit"), QString());
    Click(u"imageButton");
    EXPECT_EQ(Text(u"texteEdit"), QStringLiteral("42"));
}

TEST_F(DlgUserPrefTest, CancelLeavesThePreferencesAsTheyWere)
{
    m_choosers.m_colour = 0x123456u;
    m_choosers.m_file = "C:\\fond.bmp";
    Open();
    Click(u"fondButton");
    Click(u"texteButton");
    Click(u"imageButton");
    // The choosers only filled the edits, so Escape leaves the preferences at the fresh file's
    // values.
    QTest::keyClick(&*m_dlg, Qt::Key_Escape);
    EXPECT_EQ(m_dlg->result(), QDialog::Rejected);
    EXPECT_EQ(m_prefs.m_crTextColor, 0u);
    EXPECT_EQ(m_prefs.m_crTextBkColor, 0xFFFFFFFFu);
    EXPECT_STREQ(m_prefs.m_szImageFond, "");
}

TEST_F(DlgUserPrefTest, ChosenImageIsStoredDoubledAndTheDirectoryRestored)
{
    const QString strHere = QDir::currentPath();
    m_choosers.m_file = "C:\\Images\\fond.bmp";
    // The hook moves the working folder to the root while the chooser runs; the dialog must put it
    // back afterwards.
    m_choosers.m_onFileChooser = [] { QDir::setCurrent(QDir::rootPath()); };
    Open();
    Click(u"imageButton");
    EXPECT_EQ(QDir::currentPath(), strHere);
    EXPECT_EQ(Text(u"imageEdit"), QStringLiteral("C:\\Images\\fond.bmp"));
    Click(u"okButton");
    // Stored with each backslash doubled, while the edit showed each one single.
    EXPECT_STREQ(m_prefs.m_szImageFond, "C:\\\\Images\\\\fond.bmp");

    // Opening again shows it doubled, and OK leaves it so.
    Open();
    EXPECT_EQ(Text(u"imageEdit"), QStringLiteral("C:\\\\Images\\\\fond.bmp"));
    // The focus is on OK again, so Return accepts, and the path is stored as shown rather than
    // doubled a second time.
    PressEnter();
    EXPECT_STREQ(m_prefs.m_szImageFond, "C:\\\\Images\\\\fond.bmp");
}

TEST_F(DlgUserPrefTest, ImagePathTooLongForTheFieldIsRefused)
{
    // A text colour of 9 shows that a refused image also keeps the other fields from being stored.
    m_prefs.m_crTextColor = 9;
    // 200 characters, 300 once each backslash is doubled.
    for (int i = 0; i < 100; ++i)
        m_choosers.m_file = m_choosers.m_file.value_or("") + "\\d";
    Open();
    Click(u"imageButton");
    Click(u"okButton");
    EXPECT_TRUE(m_dlg->isVisible());
    ASSERT_EQ(m_choosers.m_messages.size(), 1);
    // After the refusal the focus moves to the image edit.
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(u"imageEdit"));
    EXPECT_EQ(m_prefs.m_crTextColor, 9u);
    EXPECT_STREQ(m_prefs.m_szImageFond, "");
}

TEST_F(DlgUserPrefTest, OnlyAPathThatComesBackWholeIsAccepted)
{
    const struct
    {
        std::string path;
        bool accepted;
    } cases[] = {
        {"/" + std::string(252, 'i'), true},  {"/" + std::string(253, 'i'), false},
        {"/" + std::string(254, 'i'), false}, {" /tmp/fond.png", false},
        {"/tmp/fond\n.png", false},
    };
    // The paths are 253, 254 and 255 characters long, and only the 253-character one is taken. A
    // leading blank or an inner newline is refused even in a short path. Each pass resets the
    // image to "avant" and clears the messages, so a refusal shows as the old value kept and
    // exactly one message.
    for (const auto& c : cases) {
        // Labels any failure with the path's length.
        SCOPED_TRACE(c.path.size());
        m_prefs.SetImageFond("avant");
        m_choosers.m_messages.clear();
        m_choosers.m_file = c.path;
        Open();
        Click(u"imageButton");
        Click(u"okButton");
        EXPECT_EQ(m_dlg->isVisible(), !c.accepted);
        EXPECT_EQ(m_choosers.m_messages.size(), c.accepted ? 0 : 1);
        EXPECT_EQ(m_prefs.m_szImageFond, c.accepted ? c.path : "avant");
        // Destroys the dialog so the next pass opens a fresh one.
        m_dlg.reset();
    }
}

TEST_F(DlgUserPrefTest, Screenshot)
{
    m_prefs.m_crTextColor = 0x0000FF;
    m_prefs.SetImageFond("C:\\Images\\fond.bmp");
    Open();
    // Whatever SaveScreenshot returns must load as a non-null image.
    EXPECT_FALSE(QImage(SaveScreenshot(*m_dlg, QStringLiteral("preferences"))).isNull());
}

} // namespace
