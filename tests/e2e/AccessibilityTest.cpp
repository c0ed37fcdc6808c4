// The main window through the accessibility interface screen readers use, and
// by keyboard alone.
#include "MainWindowTest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs against the main window after a listing of every user; helpers find controls by object name
// and reach them through the accessibility interface, as a screen reader does.
class AccessibilityTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        StartListingEveryone();
        // Keyboard focus and Tab moves act within the active window, so the dialog is made active
        // once the listing has started.
        QApplication::setActiveWindow(m_dlg.get());
    }

    QAccessibleInterface* Iface(const char* name) const
    {
        return QAccessible::queryAccessibleInterface(Find<QWidget>(name));
    }

    QString Name(const char* name) const { return Iface(name)->text(QAccessible::Name); }

    // Object names of the controls Tab (or Shift+Tab) reaches from the message field.
    std::vector<std::string> TabWalk(Qt::KeyboardModifiers modifiers, std::size_t steps) const
    {
        // Each walk starts from the message field, so a full forward cycle ends back on it.
        Find<QWidget>("messageEdit")->setFocus();
        std::vector<std::string> walk;
        for (std::size_t i = 0; i < steps; ++i) {
            // One Tab per step; the object name of whatever then has focus is recorded.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            walk.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return walk;
    }

    void SelectUsers(std::initializer_list<const char*> matricules)
    {
        auto* selection = Probe().Users().View()->selectionModel();
        // Clearing first leaves only the listed matricules selected; Rows selects each whole row
        // from its first cell.
        selection->clearSelection();
        for (const char* m : matricules)
            selection->select(Probe().Users().View()->model()->index(RowOf(m), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(AccessibilityTest, EveryControlHasAFrenchNameARoleAndATooltip)
{
    struct Case
    {
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"messageEdit", QAccessible::EditableText, "Message à envoyer"},
        {"envoyerButton", QAccessible::Button, "Envoyer"},
        {"groupeCombo", QAccessible::ComboBox, "Groupe : Tous"}, // with its choice
        {"miseAJourButton", QAccessible::Button, "Mise à jour"},
        {"trouverButton", QAccessible::Button, "Trouver"},
        {"receptionButton", QAccessible::Button, "Réception des messages : activée"},
        {"userList", QAccessible::Tree, "Utilisateurs connectés"},
        {"statusLine", QAccessible::StatusBar, nullptr}, // named by its text
        {"toggleJournalButton", QAccessible::Button, "Afficher ou cacher le journal"},
        {"journalEdit", QAccessible::EditableText, "Journal des messages"},
        {"localCombo", QAccessible::ComboBox, "Local : Tous"},
        {"clearJournalButton", QAccessible::Button, "Vider le journal"},
        {"favorisList", QAccessible::List, "Favoris"},
        {"addFavorisButton", QAccessible::Button, "Ajouter aux favoris"},
        {"removeFavorisButton", QAccessible::Button, "Retirer des favoris"},
        {"sauvegarderButton", QAccessible::Button, "Sauvegarder"},
        {"toggleFavorisButton", QAccessible::Button, "Afficher ou cacher les favoris"},
    };
    // For each control: an interface, the expected role, the expected name when one is given, and
    // in every case a non-empty name and tooltip.
    for (const Case& c : cases) {
        QAccessibleInterface* iface = Iface(c.control);
        ASSERT_NE(iface, nullptr) << c.control;
        EXPECT_EQ(iface->role(), c.role) << c.control;
        if (c.name) {
            EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.control;
        }
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << c.control;
        EXPECT_FALSE(Find<QWidget>(c.control)->toolTip().isEmpty()) << c.control;
    }
    // Names are added: the symbols stay on the buttons.
    EXPECT_EQ(Find<QPushButton>("toggleJournalButton")->text(), QStringLiteral("V"));
    EXPECT_EQ(Find<QPushButton>("receptionButton")->text(), QStringLiteral("on|off"));
    // The status line is given no name of its own: its accessible name is its label text.
    EXPECT_EQ(Name("statusLine"), Find<QLabel>("statusLine")->text());
}

TEST_F(AccessibilityTest, TabWalksTheVisibleControlsInTheTemplatesOrder)
{
    // Sixteen stops, from the control after messageEdit round to messageEdit itself.
    const std::vector<std::string> both = {
        "envoyerButton",       "groupeCombo",        "miseAJourButton",     "trouverButton",
        "receptionButton",     "userList",           "toggleJournalButton", "journalEdit",
        "localCombo",          "clearJournalButton", "favorisList",         "addFavorisButton",
        "removeFavorisButton", "sauvegarderButton",  "toggleFavorisButton", "messageEdit"};
    EXPECT_EQ(TabWalk(Qt::NoModifier, both.size()), both);
    // The backward order is the forward one reversed without its last entry, messageEdit, where
    // the walk starts; putting it back at the end gives toggleFavorisButton first and messageEdit
    // after 16 steps.
    std::vector<std::string> back(both.rbegin() + 1, both.rend());
    back.push_back("messageEdit");
    EXPECT_EQ(TabWalk(Qt::ShiftModifier, back.size()), back);

    // A covered panel's controls are hidden: Tab never lands there.
    Probe().Click("toggleJournalButton");
    // Both panels are hidden: journalEdit, clearJournalButton, favorisList and the favourite
    // buttons leave the walk, while localCombo and both toggles stay, ten stops in all.
    Probe().Click("toggleFavorisButton");
    const std::vector<std::string> none = {
        "envoyerButton",       "groupeCombo", "miseAJourButton",     "trouverButton",
        "receptionButton",     "userList",    "toggleJournalButton", "localCombo",
        "toggleFavorisButton", "messageEdit"};
    EXPECT_EQ(TabWalk(Qt::NoModifier, none.size()), none);
    // Hidden controls also report the invisible state.
    EXPECT_TRUE(Iface("favorisList")->state().invisible);
    EXPECT_TRUE(Iface("journalEdit")->state().invisible);
}

TEST_F(AccessibilityTest, ReceptionSwitchRunsHoweverItIsPressed)
{
    auto* button = Find<QPushButton>("receptionButton");
    QAccessibleActionInterface* actions = Iface("receptionButton")->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Two accessible actions, a mouse click and Space with focus, each run once in this order.
    const std::function<void()> ways[] = {
        [&] { actions->doAction(QAccessibleActionInterface::toggleAction()); },
        [&] { actions->doAction(QAccessibleActionInterface::pressAction()); },
        [&] { QTest::mouseClick(button, Qt::LeftButton); },
        [&] {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        },
    };
    int expected = 1; // the demo logon accepts messages
    ASSERT_EQ(Probe().Reception(), expected);
    for (const auto& press : ways) {
        // The log is emptied before each press, so a non-empty log afterwards shows that this
        // press reached the utility.
        WriteBytes("log.txt", "");
        press();
        // Each press flips the expected state: 0, 1, 0, 1, ending where it began.
        expected = 1 - expected;
        EXPECT_EQ(Probe().Reception(), expected);
        // The checked state, the accessible state and the name in words all follow the switch.
        EXPECT_EQ(button->isChecked(), expected == 1);
        EXPECT_EQ(Iface("receptionButton")->state().checked, expected == 1);
        EXPECT_EQ(Name("receptionButton"),
                  expected ? QStringLiteral("Réception des messages : activée")
                           : QStringLiteral("Réception des messages : désactivée"));
        EXPECT_FALSE(ReadBytes("log.txt").empty()); // the utility ran
    }
}

TEST_F(AccessibilityTest, FavouritesReadAsOneItemEachWithAWorkingSelection)
{
    SelectUsers({"prof02", "4200001", "4200003"});
    Probe().Click("addFavorisButton");
    QAccessibleInterface* list = Iface("favorisList");
    ASSERT_EQ(list->childCount(), 3);
    const char* labels[] = {"Hélène Côté", "Zoé Gagné", "Luc Noël"};
    // Two favourites of one name differ by who they are.
    const char* who[] = {"prof02, contexte .PROFESSEURS.MONTVALOR",
                         "4200001, contexte .420.MONTVALOR", "4200003, contexte .420.MONTVALOR"};
    for (int i = 0; i < 3; ++i) {
        // Each item has the ListItem role, the label as its name, and a description of its state
        // followed by matricule and context.
        EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem);
        EXPECT_EQ(list->child(i)->text(QAccessible::Name), QString::fromUtf8(labels[i]));
        EXPECT_EQ(list->child(i)->text(QAccessible::Description),
                  QStringLiteral("connecté ; matricule ") + QString::fromUtf8(who[i]));
    }

    // Pressing picks one favourite alone; toggling adds or takes out.
    Probe().Favoris().SelectOnly(0);
    // Rows 0 and 1 are selected before the press, so the result {2} shows that pressing drops the
    // others.
    Probe().Favoris().View()->selectionModel()->select(
        Probe().Favoris().View()->model()->index(1, 0), QItemSelectionModel::Select);
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Probe().Favoris().GetSelectedRows(), std::vector<int>{2});
    // Toggle adds row 0 to the selection, giving {0, 2}; toggling again removes it, giving {2}.
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Probe().Favoris().GetSelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(list->child(0)->state().selected);
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Probe().Favoris().GetSelectedRows(), std::vector<int>{2});

    // Delete removes the selected favourite like "-".
    Find<QWidget>("favorisList")->setFocus();
    // With row 2 selected, Delete leaves two items, and row 1 keeps its label.
    QTest::keyClick(Find<QWidget>("favorisList"), Qt::Key_Delete);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString::fromUtf8(labels[1]));
}

TEST_F(AccessibilityTest, TheNameEditorAndTheAboutItemAreNamed)
{
    SelectUsers({"prof02"});
    Probe().Click("addFavorisButton");
    auto* view = Find<QAbstractItemView>("favorisList");
    view->setFocus();
    view->edit(view->model()->index(0, 0)); // as F2 does
    QAccessibleInterface* list = Iface("favorisList");
    // While editing, the list has two children: the one favourite and the editor, at index 1.
    ASSERT_EQ(list->childCount(), 2);
    QAccessibleInterface* editor = list->child(1);
    EXPECT_EQ(editor->role(), QAccessible::EditableText);
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("Nom du favori"));
    // The editor's value starts as the favourite's current label.
    EXPECT_EQ(editor->text(QAccessible::Value), QStringLiteral("Hélène Côté"));
    EXPECT_EQ(list->indexOfChild(editor), 1);

    // The menu bar's children read as these four menus, in order.
    QAccessibleInterface* bar = Iface("menuBar");
    QStringList items;
    for (int i = 0; i < bar->childCount(); ++i)
        items << bar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Options"), QStringLiteral("Plan"),
                                  QStringLiteral("Rechercher"), QStringLiteral("À propos")}));
}

TEST_F(AccessibilityTest, UserRowsReadAsPeopleWithTheirStateInWords)
{
    QAccessibleTableInterface* table = Iface("userList")->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 4); // IMAGE and CONTEXTE are not cells
    const int row = RowOf("prof02");
    const char* cells[] = {"prof02", "Hélène", "Côté", "172.21.1.227"};
    // The cells of prof02's row read as matricule, first name, family name and node address, in
    // column order.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(table->cellAt(row, column)->text(QAccessible::Name),
                  QString::fromUtf8(cells[column]));

    // Sends "Salut" to prof02 and 4200002 so their rows get a sent state to describe.
    SelectUsers({"prof02", "4200002"});
    Probe().FocusIn("userList");
    Find<QLineEdit>("messageEdit")->setText(QStringLiteral("Salut"));
    Probe().Click("envoyerButton");
    // Sorting by family name with the keyboard moves the rows: their states follow.
    Find<QWidget>("userList")->setFocus();
    // Ctrl+3 sorts by family name; checking row 0 confirms the order changed before the states are
    // read.
    QTest::keyClick(Find<QWidget>("userList"), Qt::Key_3, Qt::ControlModifier);
    ASSERT_EQ(Probe().Users().GetItemText(0, kColNom), "C\xF4t\xE9");

    struct Case
    {
        const char* matricule;
        const char* state;
        const char* answer;
    };
    // prof01 is the logged-on user; 4200003 was sent nothing, so its description is empty.
    const Case cases[] = {
        {"prof01", "vous", nullptr},
        {"prof02", "message envoyé", "été envoyé"},
        {"4200002", "message non confirmé", "refuse les messages"},
        {"4200003", "", nullptr},
    };
    QAbstractItemModel* model = Probe().Users().View()->model();
    // The description must start with the state; with an answer it must also hold those words,
    // otherwise it must be exactly the state.
    for (const Case& c : cases) {
        const int r = RowOf(c.matricule);
        const QString description = table->cellAt(r, 0)->text(QAccessible::Description);
        const std::string text = description.toStdString();
        EXPECT_EQ(text.substr(0, std::strlen(c.state)), c.state) << c.matricule;
        if (c.answer) {
            EXPECT_NE(text.find(c.answer), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, c.state);
        }
        // The tooltip of column 2 is the same text as the first cell's description.
        EXPECT_EQ(model->index(r, 2).data(Qt::ToolTipRole).toString(), description);
    }
}

TEST_F(AccessibilityTest, StatusAndMessageLengthAreToldInWords)
{
    // QLabel announces a new text as a new name.
    SelectUsers({"prof02"});
    // Trouver on prof02 puts its answer in the status line, and the accessible name follows the
    // new text.
    Probe().Click("trouverButton");
    EXPECT_EQ(Name("statusLine"), QStringLiteral("WKS-D247-002"));

    auto* edit = Find<QLineEdit>("messageEdit");
    auto* counter = Find<QLabel>("messageCounter");
    // The counter shows the length over the limit of 80; seven letters give 7/80 and a description
    // in words.
    EXPECT_EQ(counter->text(), QStringLiteral("0/80"));
    QTest::keyClicks(edit, QStringLiteral("Bonjour"));
    EXPECT_EQ(counter->text(), QStringLiteral("7/80"));
    EXPECT_EQ(Iface("messageEdit")->text(QAccessible::Description),
              QStringLiteral("7 caractères sur 80"));
    // Exactly 80 characters fill the field: 80/80.
    edit->setText(QString(80, u'a'));
    EXPECT_EQ(counter->text(), QStringLiteral("80/80"));
}

} // namespace
