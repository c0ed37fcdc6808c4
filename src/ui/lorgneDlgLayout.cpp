// The main window's template: its controls in dialog units, the menu and the
// tab order.
#include "ui/lorgneDlg.h"

#include "netware/Favoris.h"
#include "netware/MessageSender.h"
#include "ui/Cp1252.h"
#include "ui/DialogUnits.h"
#include "ui/FavorisView.h"
#include "ui/ListModel.h"
#include "ui/MessageCounter.h"
#include "ui/NamedComboBox.h"
#include "ui/NamedMenuItem.h"
#include "ui/OneLineDelegate.h"
#include "ui/OneLineValidator.h"
#include "ui/ProgramTitle.h"
#include "ui/ReceptionButton.h"
#include "ui/StatusLine.h"
#include "ui/TemplateControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

namespace {

// The group entries of the template, in Windows-1252.
const char* const kGroupes[] = {
    "(420) Informatique",
    "(140) Laboratoire M\xE9"
    "dical",
    "(241) G\xE9nie M\xE9"
    "canique",
    "(243) \xC9lectronique",
    "(410) Administration",
    "(582) Multim\xE9"
    "dia",
    "(999) Autres",
    "Professeurs",
    "Tous",
};

// Template size in dialog units.
constexpr int kWideUnits = 415;
// The template is 415 by 199 dialog units so that every control fits: the favourites list spans x
// 316 to 415 and the journal ends at y 148 + 50 = 198.
constexpr int kTallUnits = 199;

// Flat push buttons with a thin frame, as the template draws them.
const char* const kStyle =
    "QPushButton { border: 1px solid #8a8a8a; background: #f4f4f4; padding: 0 2px; }"
    "QPushButton:hover { background: #e8f0fa; }"
    "QPushButton:pressed, QPushButton:checked { background: #cfd6df; border-color: #555; }"
    "QPushButton:default { border: 2px solid #3a6ea5; }"
    "QPushButton:focus { border-color: #3a6ea5; }";

// Each button gets a fixed ASCII object name, so code can look it up with findChild whatever its
// visible text.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// Builds every control of the window as a child of m_pClient and places it in dialog units, which
// DialogUnits turns into pixels from the window's font. Creation order does not set focus order;
// SetTabOrder does that later. Signals are not connected here.
void CLorgneDlg::CreateControls()
{
    setObjectName(QStringLiteral("lorgneDlg"));
    setWindowTitle(QStringLiteral(VEILLARD_PROGRAM_TITLE));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The font must be set before m_pUnits is built, since DialogUnits takes font(); setting it
    // later would leave every geometry below computed for the old font.
    setFont(TemplateFont(10));
    setStyleSheet(QString::fromLatin1(kStyle));
    m_pUnits = std::make_unique<DialogUnits>(font());
    const DialogUnits& du = *m_pUnits;

    // The client area gets the full template size, with both panels open; CreateMenu later moves
    // it down below the menu bar.
    m_pClient = new QWidget(this);
    m_pClient->setObjectName(QStringLiteral("client"));
    m_pClient->resize(du.Size(kWideUnits, kTallUnits));

    m_pMessage = new QLineEdit(m_pClient);
    m_pMessage->setObjectName(QStringLiteral("messageEdit"));
    // The limit is the validator's: a paste that does not fit is refused, not cut.
    m_pMessage->setValidator(new OneLineValidator(m_pMessage, kMessageMaxChars,
                                                  [this] { ShowStatus(kMessageTooLong); }));
    m_pMessage->setGeometry(du.Rect(1, 122, 260, 12));
    // The counter is attached to the message field and gets the same limit as the validator, so
    // the count it shows and the refusal agree.
    new MessageCounter(m_pMessage, kMessageMaxChars);

    m_pEnvoyer = MakeButton(m_pClient, "envoyerButton", QStringLiteral("Envoyer"));
    m_pEnvoyer->setGeometry(du.Rect(262, 122, 52, 12));
    // As the dialog's default button, Envoyer is pressed when Enter is typed in the message field,
    // as the field's tooltip says.
    m_pEnvoyer->setDefault(true);

    m_pComboGroupe = new NamedComboBox(m_pClient);
    m_pComboGroupe->setObjectName(QStringLiteral("groupeCombo"));
    m_pComboGroupe->setGeometry(du.Rect(0, 0, 122, 12));
    // Nine visible items match the nine entries of kGroupes, so the whole group list opens without
    // a scroll bar.
    m_pComboGroupe->setMaxVisibleItems(9);
    for (const char* groupe : kGroupes)
        m_pComboGroupe->addItem(ToQt(groupe));
    m_pComboGroupe->setCurrentIndex(-1); // no group chosen until the first listing

    m_pMiseAJour = MakeButton(m_pClient, "miseAJourButton", QStringLiteral("Mise à jour"));
    m_pMiseAJour->setGeometry(du.Rect(179, 0, 47, 11));
    m_pTrouver = MakeButton(m_pClient, "trouverButton", QStringLiteral("Trouver"));
    m_pTrouver->setGeometry(du.Rect(225, 0, 48, 11));
    m_pReception = new ReceptionButton(QStringLiteral("on|off"), m_pClient);
    m_pReception->setObjectName(QStringLiteral("receptionButton"));
    m_pReception->setGeometry(du.Rect(272, 0, 42, 11));

    // The second argument counts the leading columns shown, up to and including NODE/IP; the last
    // two columns stay in the model for the data they carry.
    m_pUsersModel = new ListModel({QStringLiteral("MATRICULE"), QStringLiteral("PRENOM"),
                                   QStringLiteral("NOM"), QStringLiteral("NODE/IP"),
                                   QStringLiteral("IMAGE"), QStringLiteral("CONTEXTE")},
                                  kColNode + 1, this); // IMAGE and CONTEXTE hold data only
    // The recipient of a row comes from its matricule and context columns; the favourites model
    // below makes the same call with its own column indexes.
    m_pUsersModel->SetRecipientColumns(kColMatricule, kColContexte);
    m_pUsers = new QTreeView(m_pClient);
    m_pUsers->setObjectName(QStringLiteral("userList"));
    m_pUsers->setModel(m_pUsersModel);
    m_pUsers->setGeometry(du.Rect(0, 12, 314, 109));
    m_pUsers->setRootIsDecorated(false);
    m_pUsers->setUniformRowHeights(true);
    m_pUsers->setAllColumnsShowFocus(true);
    // Whole rows are selected, with Ctrl and Shift extending the selection, so one message can go
    // to several users; the rows cannot be edited.
    m_pUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pUsers->setIconSize(QSize(16, 16));
    // Header clicks are allowed so a column can be used for sorting; sections cannot be moved, so
    // a clicked section index is always the model's column index.
    m_pUsers->header()->setSectionsClickable(true);
    m_pUsers->header()->setSectionsMovable(false);
    m_pUsers->header()->setStretchLastSection(false);
    // Key presses in the list go through CLorgneDlg::eventFilter first, which is where the list's
    // own keys are handled.
    m_pUsers->installEventFilter(this);

    m_pStatus = new StatusLine(QStringLiteral("texte1"), m_pClient);
    m_pStatus->setObjectName(QStringLiteral("statusLine"));
    m_pStatus->setGeometry(du.Rect(12, 135, 274, 11));

    m_pToggleJournal = MakeButton(m_pClient, "toggleJournalButton", QStringLiteral("V"));
    m_pToggleJournal->setGeometry(du.Rect(287, 135, 14, 11));

    m_editJournal = new QPlainTextEdit(m_pClient);
    m_editJournal->setObjectName(QStringLiteral("journalEdit"));
    m_editJournal->setGeometry(du.Rect(12, 148, 302, 50));
    // With the scroll bar always shown, the wrapping width stays the same once the journal grows
    // taller than its box.
    m_editJournal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editJournal->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab walks on to the next control; Enter still breaks lines.
    m_editJournal->setTabChangesFocus(true);

    // The local combo is created empty; it sits at the top, between the group combo (x 0 to 122)
    // and Mise à jour (x 179).
    m_pComboLocal = new NamedComboBox(m_pClient);
    m_pComboLocal->setObjectName(QStringLiteral("localCombo"));
    m_pComboLocal->setGeometry(du.Rect(123, 0, 56, 12));
    m_pComboLocal->setMaxVisibleItems(10);

    m_pClearJournal = MakeButton(m_pClient, "clearJournalButton", QStringLiteral("X"));
    // The clear button is a narrow strip to the left of the journal: x 1 to 11, with the journal
    // starting at x 12.
    m_pClearJournal->setGeometry(du.Rect(1, 149, 10, 49));

    // Only the label shows in the favourites' view.
    m_pFavorisModel = new ListModel(
        {QStringLiteral("NOM"), QStringLiteral("MATRICULE"), QStringLiteral("CONTEXT")}, 1, this);
    m_pFavorisModel->SetRecipientColumns(kFavorisColMatricule, kFavorisColContexte);
    m_pFavoris = new FavorisView(m_pClient);
    m_pFavoris->setObjectName(QStringLiteral("favorisList"));
    m_pFavoris->setModel(m_pFavorisModel);
    // This list fills x 316 to 415, the strip that narrowing the window to the width without
    // favourites hides.
    m_pFavoris->setGeometry(du.Rect(316, 12, 99, 186));
    m_pFavoris->setViewMode(QListView::ListMode);
    // Items flow left to right and wrap, and Adjust lays them out again whenever the view is
    // resized.
    m_pFavoris->setFlow(QListView::LeftToRight);
    m_pFavoris->setWrapping(true);
    m_pFavoris->setResizeMode(QListView::Adjust);
    m_pFavoris->setIconSize(QSize(16, 16));
    m_pFavoris->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Labels are edited only on a double click or the platform's edit key; a single click just
    // selects.
    m_pFavoris->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    // The delegate keeps a renamed favourite on one line and gives its editor an accessible name.
    m_pFavoris->setItemDelegate(new OneLineDelegate(QStringLiteral("Nom du favori"), m_pFavoris));
    m_pFavoris->installEventFilter(this);

    m_pAddFavoris = MakeButton(m_pClient, "addFavorisButton", QStringLiteral("+"));
    m_pAddFavoris->setGeometry(du.Rect(316, 0, 23, 11));
    m_pRemoveFavoris = MakeButton(m_pClient, "removeFavorisButton", QStringLiteral("-"));
    m_pRemoveFavoris->setGeometry(du.Rect(339, 0, 22, 11));
    m_pSauvegarder = MakeButton(m_pClient, "sauvegarderButton", QStringLiteral("Sauvegarder"));
    m_pSauvegarder->setGeometry(du.Rect(361, 0, 53, 11));
    m_pToggleFavoris = MakeButton(m_pClient, "toggleFavorisButton", QStringLiteral(">"));
    // Both panel toggles sit at the right end of the status row, at x 287 and 300, inside the
    // narrow window.
    m_pToggleFavoris->setGeometry(du.Rect(300, 135, 14, 11));
}

// Must run after CreateControls: it reads m_pClient's width and moves m_pClient down by the menu
// bar's height.
void CLorgneDlg::CreateMenu()
{
    m_pMenuBar = new QMenuBar(this);
    m_pMenuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* options = m_pMenuBar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("optionsMenu"));
    QAction* prefs = options->addAction(QStringLiteral("&Préférences..."));
    prefs->setObjectName(QStringLiteral("preferencesAction"));
    QAction* quit = options->addAction(QStringLiteral("&Quitter"));
    quit->setObjectName(QStringLiteral("quitAction"));

    QAction* plan = m_pMenuBar->addAction(QStringLiteral("&Plan"));
    plan->setObjectName(QStringLiteral("planAction"));
    QAction* rechercher = m_pMenuBar->addAction(QStringLiteral("&Rechercher"));
    rechercher->setObjectName(QStringLiteral("rechercherAction"));
    auto* about = new NamedMenuItem(QStringLiteral("&?"), QStringLiteral("À propos"), m_pMenuBar);
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setToolTip(QStringLiteral("Version du programme et informations de connexion"));
    m_pMenuBar->addAction(about);

    // The menu bar takes its natural height and the client is pushed down by as much; for a
    // 20-pixel bar the client starts at y 20, so no control sits under the menu.
    const int menuHeight = m_pMenuBar->sizeHint().height();
    m_pMenuBar->setGeometry(0, 0, m_pClient->width(), menuHeight);
    m_pClient->move(0, menuHeight);

    // Alt+Space opens the system menu at the window's top-left corner; m_pSysMenu starts null, so
    // the shortcut does nothing until that menu exists.
    auto* sysMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(sysMenuKey, &QShortcut::activated, this, [this] {
        if (m_pSysMenu)
            m_pSysMenu->popup(mapToGlobal(QPoint(0, 0)));
    });
}

// Follows the template's order rather than screen position: the local combo comes after the
// journal even though it sits at the top.
void CLorgneDlg::SetTabOrder()
{
    const QList<QWidget*> order = {
        m_pMessage,    m_pEnvoyer,       m_pComboGroupe,  m_pMiseAJour,
        m_pTrouver,    m_pReception,     m_pUsers,        m_pToggleJournal,
        m_editJournal, m_pComboLocal,    m_pClearJournal, m_pFavoris,
        m_pAddFavoris, m_pRemoveFavoris, m_pSauvegarder,  m_pToggleFavoris};
    // Links each control to the next: 16 controls give 15 calls, i from 0 to 14; the i + 1 test
    // also makes an empty list give no call.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// Each entry gives a control, an accessible name and a tooltip; the name is nullptr only for
// buttons that show a readable word and for the status line.
void CLorgneDlg::NameControls()
{
    ApplyNamings({
        {m_pMessage, u"Message à envoyer",
         u"Message à envoyer, 80 caractères au plus ; Entrée l'envoie"},
        {m_pEnvoyer, nullptr, u"Envoyer le message aux personnes sélectionnées"},
        {m_pComboGroupe, u"Groupe", u"Groupe dont les utilisateurs connectés sont listés"},
        {m_pMiseAJour, nullptr, u"Lister de nouveau les utilisateurs connectés du groupe"},
        {m_pTrouver, nullptr, u"Nommer le poste des utilisateurs sélectionnés"},
        {m_pReception, nullptr, u"Activer ou désactiver la réception des messages"},
        {m_pUsers, u"Utilisateurs connectés",
         u"Utilisateurs connectés ; Ctrl+1 à Ctrl+4 : trier par matricule, prénom, nom ou "
         u"adresse"},
        {m_pStatus, nullptr, u"Ligne d'état"},
        {m_pToggleJournal, u"Afficher ou cacher le journal", u"Afficher ou cacher le journal"},
        {m_editJournal, u"Journal des messages", u"Journal des messages envoyés"},
        {m_pComboLocal, u"Local", u"Ne montrer que les utilisateurs d'un local"},
        {m_pClearJournal, u"Vider le journal", u"Vider le journal"},
        {m_pFavoris, u"Favoris", u"Favoris ; F2 : renommer, Suppr : retirer"},
        {m_pAddFavoris, u"Ajouter aux favoris",
         u"Ajouter aux favoris les utilisateurs sélectionnés"},
        {m_pRemoveFavoris, u"Retirer des favoris",
         u"Retirer des favoris ceux qui sont sélectionnés"},
        {m_pSauvegarder, nullptr, u"Enregistrer les favoris dans groupe.ini"},
        {m_pToggleFavoris, u"Afficher ou cacher les favoris", u"Afficher ou cacher les favoris"},
    });
}
