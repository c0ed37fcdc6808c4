// The secondary dialogs through the accessibility interface screen readers
// use, and Qt's own texts in French.
#include "FakeChoosers.h"
#include "MemoryComboBox.h"
#include "TempDir.h"
#include "model/CampusPlan.h"
#include "model/Cegep.h"
#include "netware/UserPref.h"
#include "ui/AboutDlg.h"
#include "ui/DlgPlan.h"
#include "ui/DlgRechercher.h"
#include "ui/DlgUserPref.h"
#include "ui/QtTranslations.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// CaseName indexes its name table in this order, so a new value needs a matching name there.
enum class Dialog { Rechercher, Preferences, About, Plan };

struct ControlCase
{
    Dialog dialog;
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* label; // the label tied to the control, if any
};

// One row per control: the dialog, the control's object name, the role and French name a screen
// reader gets, and the object name of the QLabel that must have it as buddy.
const ControlCase kControls[] = {
    {Dialog::Rechercher, "matriculeEdit", QAccessible::EditableText, "Matricule", "matriculeLabel"},
    {Dialog::Rechercher, "okButton", QAccessible::Button, "OK", nullptr},
    {Dialog::Rechercher, "cancelButton", QAccessible::Button, "Annuler", nullptr},
    {Dialog::Preferences, "fondEdit", QAccessible::EditableText, "Couleur de fond", "fondLabel"},
    {Dialog::Preferences, "texteEdit", QAccessible::EditableText, "Couleur du texte", "texteLabel"},
    {Dialog::Preferences, "imageEdit", QAccessible::EditableText, "Image de fond", "imageLabel"},
    {Dialog::Preferences, "fondButton", QAccessible::Button, "Choisir la couleur de fond", nullptr},
    {Dialog::Preferences, "texteButton", QAccessible::Button, "Choisir la couleur du texte",
     nullptr},
    {Dialog::Preferences, "imageButton", QAccessible::Button, "Choisir l'image de fond", nullptr},
    {Dialog::Preferences, "transparentCheck", QAccessible::CheckBox, "Transparent", nullptr},
    {Dialog::Preferences, "okButton", QAccessible::Button, "OK", nullptr},
    {Dialog::Preferences, "cancelButton", QAccessible::Button, "Annuler", nullptr},
    {Dialog::About, "okButton", QAccessible::Button, "OK", nullptr},
    {Dialog::About, "urlEdit", QAccessible::EditableText, "Adresse de téléchargement", nullptr},
    {Dialog::About, "nomEdit", QAccessible::EditableText, "Nom", "nomLabel"},
    {Dialog::About, "matriculeEdit", QAccessible::EditableText, "Matricule", "matriculeLabel"},
    {Dialog::About, "contexteEdit", QAccessible::EditableText, "Contexte", "contexteLabel"},
    {Dialog::About, "ordinateurEdit", QAccessible::EditableText, "Ordinateur", "ordinateurLabel"},
    {Dialog::About, "repertoireEdit", QAccessible::EditableText, "Répertoire personnel",
     "repertoireLabel"},
    {Dialog::About, "stationEdit", QAccessible::EditableText, "Station", "stationLabel"},
    {Dialog::Plan, "okButton", QAccessible::Button, "OK", nullptr},
    {Dialog::Plan, "cancelButton", QAccessible::Button, "Annuler", nullptr},
    {Dialog::Plan, "roomCombo", QAccessible::ComboBox, "Local : C246", "contexteLabel"},
    {Dialog::Plan, "nettoyerButton", QAccessible::Button, "Nettoyer", nullptr},
    {Dialog::Plan, "infosGroup", QAccessible::Grouping, "Infos...", nullptr},
    {Dialog::Plan, "planSurface", QAccessible::List, "Plan du local C246", nullptr},
};

class DialogAccessibilityTest : public ::testing::TestWithParam<ControlCase>
{
protected:
    // Builds a fresh dialog for each case from the fixture's preferences, choosers and campus.
    std::unique_ptr<QDialog> Make(Dialog dialog)
    {
        switch (dialog) {
        case Dialog::Rechercher:
            return std::make_unique<CDlgRechercher>(m_choosers);
        case Dialog::Preferences:
            return std::make_unique<CDlgUserPref>(&m_prefs, m_choosers);
        case Dialog::About:
            return std::make_unique<CAboutDlg>();
        case Dialog::Plan: {
            MemoryComboBox rooms;
            // The campus is built before the plan dialog is made. The combo box the builder fills
            // is dropped at the end of this block, and only m_cegep is kept.
            BuildCampusPlan(m_cegep, rooms);
            return std::make_unique<CDlgPlan>(&m_cegep, m_choosers);
        }
        }
        // Only a value outside the enum reaches this line.
        return {};
    }

    // m_dir is declared before m_prefs, so the folder exists and is current when m_prefs is built
    // from its path. Members are destroyed in reverse order, so the folder is removed last.
    TempDir m_dir;
    CUserPref m_prefs{(m_dir.Path() / "dialog.ini").string()};
    FakeChoosers m_choosers;
    // The plan dialog gets a pointer to this campus, which lives as long as the fixture and so
    // outlives the dialog made in the test.
    CCegep m_cegep;
};

TEST_P(DialogAccessibilityTest, ControlHasAFrenchNameARoleATooltipAndItsLabel)
{
    const ControlCase& c = GetParam();
    const std::unique_ptr<QDialog> dlg = Make(c.dialog);
    // findChild searches all descendants, so it also finds controls nested inside group boxes.
    auto* control = dlg->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    EXPECT_EQ(iface->role(), c.role);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
    // Only the presence of a tooltip is checked, not its text.
    EXPECT_FALSE(control->toolTip().isEmpty());
    // A null label means the row has nothing to check. Otherwise the label must have this control
    // as its buddy, which is how Qt passes a label's mnemonic focus to the control.
    if (c.label) {
        auto* label = dlg->findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), control);
    }
}

std::string CaseName(const ::testing::TestParamInfo<ControlCase>& info)
{
    const char* const dialogs[] = {"Rechercher", "Preferences", "About", "Plan"};
    // Gives names such as Plan_roomCombo. The dialogs table must follow the enum's order.
    return std::string(dialogs[static_cast<int>(info.param.dialog)]) + "_" + info.param.control;
}

// Each row of kControls becomes a separate test, named by CaseName.
INSTANTIATE_TEST_SUITE_P(Controls, DialogAccessibilityTest, ::testing::ValuesIn(kControls),
                         CaseName);

TEST(QtTranslationsTest, QtsOwnTextsSpeakFrench)
{
    // Destroying the translator takes it out of the application again.
    const std::unique_ptr<QTranslator> translator(InstallQtTranslations(*QApplication::instance()));
    // A null translator means Qt's translation files were not found, so the checks stop here.
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    // Cancel must translate to exactly Annuler. For the other two texts, only a change from the
    // English is required.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_NE(QCoreApplication::translate("QColorDialog", "Select Color"),
              QStringLiteral("Select Color"));
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

} // namespace
