#include "lorgneDlg.h"

#include "AboutDlg.h"
#include "CampusPlan.h"
#include "Choosers.h"
#include "Cp1252.h"
#include "DialogUnits.h"
#include "DlgPlan.h"
#include "DlgRechercher.h"
#include "DlgUserPref.h"
#include "Favoris.h"
#include "FindWorkstation.h"
#include "Journal.h"
#include "Icons.h"
#include "ListModel.h"
#include "Listing.h"
#include "MessageSender.h"
#include "Reception.h"
#include "UserListSort.h"
#include "WorkingFileLock.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeView>

namespace {

// The group entries of the template, in Windows-1252.
const char* const kGroupes[] = {
    "(420) Informatique",    "(140) Laboratoire M\xE9" "dical", "(241) G\xE9nie M\xE9" "canique",
    "(243) \xC9lectronique", "(410) Administration",  "(582) Multim\xE9" "dia",
    "(999) Autres",          "Professeurs",           "Tous",
};

// Template size in dialog units.
constexpr int kWideUnits = 415;
constexpr int kTallUnits = 199;

// Flat push buttons with a thin frame, as the template draws them.
const char* const kStyle =
    "QPushButton { border: 1px solid #8a8a8a; background: #f4f4f4; padding: 0 2px; }"
    "QPushButton:hover { background: #e8f0fa; }"
    "QPushButton:pressed, QPushButton:checked { background: #cfd6df; border-color: #555; }"
    "QPushButton:default { border: 2px solid #3a6ea5; }"
    "QPushButton:focus { border-color: #3a6ea5; }";

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CLorgneDlg::CLorgneDlg(QWidget* parent, LorgneServices services)
    : QDialog(parent)
    , m_rectTailles{558, 337, 732, 441}
    , m_services(std::move(services))
{
    m_hIcon = ProgramIcon(kIconApp);
    CreateControls();
    CreateMenu();
    SetTabOrder();
    DoDataExchange();
    OnInitDialog();
}

CLorgneDlg::~CLorgneDlg() = default;

void CLorgneDlg::CreateControls()
{
    setObjectName(QStringLiteral("lorgneDlg"));
    setWindowTitle(QStringLiteral("Veillard 5~14.4"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(TemplateFont(10));
    setStyleSheet(QString::fromLatin1(kStyle));
    m_pUnits = std::make_unique<DialogUnits>(font());
    const DialogUnits& du = *m_pUnits;

    m_pClient = new QWidget(this);
    m_pClient->setObjectName(QStringLiteral("client"));
    m_pClient->resize(du.Size(kWideUnits, kTallUnits));

    m_pMessage = new QLineEdit(m_pClient);
    m_pMessage->setObjectName(QStringLiteral("messageEdit"));
    m_pMessage->setMaxLength(80);
    m_pMessage->setGeometry(du.Rect(1, 122, 260, 12));

    m_pEnvoyer = MakeButton(m_pClient, "envoyerButton", QStringLiteral("Envoyer"));
    m_pEnvoyer->setGeometry(du.Rect(262, 122, 52, 12));
    m_pEnvoyer->setDefault(true);

    m_pComboGroupe = new QComboBox(m_pClient);
    m_pComboGroupe->setObjectName(QStringLiteral("groupeCombo"));
    m_pComboGroupe->setGeometry(du.Rect(0, 0, 122, 12));
    m_pComboGroupe->setMaxVisibleItems(9);

    m_pMiseAJour = MakeButton(m_pClient, "miseAJourButton", QStringLiteral("Mise à jour"));
    m_pMiseAJour->setGeometry(du.Rect(179, 0, 47, 11));
    m_pTrouver = MakeButton(m_pClient, "trouverButton", QStringLiteral("Trouver"));
    m_pTrouver->setGeometry(du.Rect(225, 0, 48, 11));
    m_pReception = MakeButton(m_pClient, "receptionButton", QStringLiteral("on|off"));
    m_pReception->setGeometry(du.Rect(272, 0, 42, 11));
    m_pReception->setCheckable(true);

    m_pUsersModel = new ListModel({QStringLiteral("MATRICULE"), QStringLiteral("PRENOM"),
                                   QStringLiteral("NOM"), QStringLiteral("NODE/IP"),
                                   QStringLiteral("IMAGE"), QStringLiteral("CONTEXTE")},
                                  this);
    m_pUsers = new QTreeView(m_pClient);
    m_pUsers->setObjectName(QStringLiteral("userList"));
    m_pUsers->setModel(m_pUsersModel);
    m_pUsers->setGeometry(du.Rect(0, 12, 314, 109));
    m_pUsers->setRootIsDecorated(false);
    m_pUsers->setUniformRowHeights(true);
    m_pUsers->setAllColumnsShowFocus(true);
    m_pUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pUsers->setIconSize(QSize(16, 16));
    m_pUsers->header()->setSectionsClickable(true);
    m_pUsers->header()->setSectionsMovable(false);
    m_pUsers->header()->setStretchLastSection(false);
    m_pUsers->installEventFilter(this);

    m_pStatus = new QLabel(QStringLiteral("texte1"), m_pClient);
    m_pStatus->setObjectName(QStringLiteral("statusLine"));
    m_pStatus->setGeometry(du.Rect(12, 135, 274, 11));
    m_pStatus->setTextFormat(Qt::PlainText);

    m_pToggleJournal = MakeButton(m_pClient, "toggleJournalButton", QStringLiteral("V"));
    m_pToggleJournal->setGeometry(du.Rect(287, 135, 14, 11));

    m_editJournal = new QPlainTextEdit(m_pClient);
    m_editJournal->setObjectName(QStringLiteral("journalEdit"));
    m_editJournal->setGeometry(du.Rect(12, 148, 302, 50));
    m_editJournal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editJournal->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_pComboLocal = new QComboBox(m_pClient);
    m_pComboLocal->setObjectName(QStringLiteral("localCombo"));
    m_pComboLocal->setGeometry(du.Rect(123, 0, 56, 12));
    m_pComboLocal->setMaxVisibleItems(10);

    m_pClearJournal = MakeButton(m_pClient, "clearJournalButton", QStringLiteral("X"));
    m_pClearJournal->setGeometry(du.Rect(1, 149, 10, 49));

    m_pFavorisModel = new ListModel(
        {QStringLiteral("NOM"), QStringLiteral("MATRICULE"), QStringLiteral("CONTEXT")}, this);
    m_pFavoris = new QListView(m_pClient);
    m_pFavoris->setObjectName(QStringLiteral("favorisList"));
    m_pFavoris->setModel(m_pFavorisModel);
    m_pFavoris->setGeometry(du.Rect(316, 12, 99, 186));
    m_pFavoris->setViewMode(QListView::ListMode);
    m_pFavoris->setFlow(QListView::LeftToRight);
    m_pFavoris->setWrapping(true);
    m_pFavoris->setResizeMode(QListView::Adjust);
    m_pFavoris->setIconSize(QSize(16, 16));
    m_pFavoris->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pFavoris->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_pFavoris->installEventFilter(this);

    m_pAddFavoris = MakeButton(m_pClient, "addFavorisButton", QStringLiteral("+"));
    m_pAddFavoris->setGeometry(du.Rect(316, 0, 23, 11));
    m_pRemoveFavoris = MakeButton(m_pClient, "removeFavorisButton", QStringLiteral("-"));
    m_pRemoveFavoris->setGeometry(du.Rect(339, 0, 22, 11));
    m_pSauvegarder = MakeButton(m_pClient, "sauvegarderButton", QStringLiteral("Sauvegarder"));
    m_pSauvegarder->setGeometry(du.Rect(361, 0, 53, 11));
    m_pToggleFavoris = MakeButton(m_pClient, "toggleFavorisButton", QStringLiteral(">"));
    m_pToggleFavoris->setGeometry(du.Rect(300, 135, 14, 11));

    connect(m_pToggleJournal, &QPushButton::clicked, this, &CLorgneDlg::OnToggleJournal);
    connect(m_pToggleFavoris, &QPushButton::clicked, this, &CLorgneDlg::OnToggleFavoris);
    connect(m_pEnvoyer, &QPushButton::clicked, this, &CLorgneDlg::OnEnvoyer);
    connect(m_pMiseAJour, &QPushButton::clicked, this, &CLorgneDlg::OnMiseAJour);
    connect(m_pReception, &QPushButton::clicked, this, &CLorgneDlg::OnReception);
    connect(m_pTrouver, &QPushButton::clicked, this, &CLorgneDlg::OnTrouver);
    connect(m_pClearJournal, &QPushButton::clicked, this, &CLorgneDlg::OnClearJournal);
    connect(m_pUsers->header(), &QHeaderView::sectionClicked, this, &CLorgneDlg::OnColumnClickUsers);
    connect(m_pAddFavoris, &QPushButton::clicked, this, &CLorgneDlg::OnAddFavoris);
    connect(m_pRemoveFavoris, &QPushButton::clicked, this, &CLorgneDlg::OnRemoveFavoris);
    connect(m_pSauvegarder, &QPushButton::clicked, this, &CLorgneDlg::OnSauvegarder);
    m_pFavorisModel->SetLabelEditHandler(
        [this](int row, const std::string& text) { OnEndLabelEditFavoris(row, text); });
}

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
    connect(quit, &QAction::triggered, this, &QDialog::reject);

    connect(prefs, &QAction::triggered, this, &CLorgneDlg::OnPreferences);

    QAction* plan = m_pMenuBar->addAction(QStringLiteral("&Plan"));
    plan->setObjectName(QStringLiteral("planAction"));
    connect(plan, &QAction::triggered, this, &CLorgneDlg::OnPlan);
    QAction* rechercher = m_pMenuBar->addAction(QStringLiteral("&Rechercher"));
    rechercher->setObjectName(QStringLiteral("rechercherAction"));
    connect(rechercher, &QAction::triggered, this, &CLorgneDlg::OnRechercher);
    QAction* about = m_pMenuBar->addAction(QStringLiteral("&?"));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, &CLorgneDlg::OnAbout);

    const int menuHeight = m_pMenuBar->sizeHint().height();
    m_pMenuBar->setGeometry(0, 0, m_pClient->width(), menuHeight);
    m_pClient->move(0, menuHeight);

    auto* sysMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(sysMenuKey, &QShortcut::activated, this, [this] {
        if (m_pSysMenu)
            m_pSysMenu->popup(mapToGlobal(QPoint(0, 0)));
    });
}

void CLorgneDlg::SetTabOrder()
{
    const QList<QWidget*> order = {m_pMessage,    m_pEnvoyer,       m_pComboGroupe, m_pMiseAJour,
                                   m_pTrouver,    m_pReception,     m_pUsers,       m_pToggleJournal,
                                   m_editJournal, m_pComboLocal,    m_pClearJournal, m_pFavoris,
                                   m_pAddFavoris, m_pRemoveFavoris, m_pSauvegarder, m_pToggleFavoris};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void CLorgneDlg::DoDataExchange()
{
    m_comboGroupe.Attach(m_pComboGroupe);
    m_comboLocal.Attach(m_pComboLocal);
    m_listFavoris.Attach(m_pFavorisModel, m_pFavoris);
    m_listUsers.Attach(m_pUsersModel, m_pUsers);
}

void CLorgneDlg::OnInitDialog()
{
    for (const char* groupe : kGroupes)
        m_comboGroupe.InsertString(-1, groupe);
    m_infoPerso.Load();
    OnToggleJournal();
    OnToggleFavoris();
    ApplyDisplayPreferences();
    InitListColumns();
    BuildCampusPlan(m_cegep, m_comboLocal);
    LoadFavoris(m_listFavoris);
    ListUsers();
    UpdateData(false);
    if (m_prefs.m_bAffichePlus)
        LoadJournal();
    AddSystemMenuItems();
    setWindowIcon(m_hIcon);
}

void CLorgneDlg::InitListColumns()
{
    m_pUsersModel->SetIcons(UserListIcons());
    m_pFavorisModel->SetIcons(FavorisIcons());
    const int widths[] = {80, 130, 170, 150, 0, 0};
    for (int column = 0; column < kUserColumnCount; ++column) {
        m_pUsers->setColumnWidth(column, widths[column]);
        m_pUsers->setColumnHidden(column, widths[column] == 0);
    }
}

void CLorgneDlg::ApplyDisplayPreferences()
{
    m_pUsersModel->SetColors(m_prefs.m_crTextColor, m_prefs.m_crTextBkColor);
    // The image is tiled from the top left; one that cannot be loaded shows none.
    QPalette palette = m_pUsers->palette();
    const QPixmap image(ToQt(m_prefs.m_szImageFond));
    palette.setBrush(QPalette::Base, image.isNull() ? QApplication::palette().brush(QPalette::Base)
                                                    : QBrush(image));
    m_pUsers->setPalette(palette);
}

void CLorgneDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_strMessage = FromQt(m_pMessage->text());
        m_strJournal = FromQt(m_editJournal->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        m_bReception = m_pReception->isChecked() ? 1 : 0;
        return;
    }
    m_pStatus->setText(ToQt(m_strStatus));
    m_pMessage->setText(ToQt(m_strMessage));
    ShowJournal();
    m_pReception->setChecked(m_bReception != 0);
}

void CLorgneDlg::ShowJournal()
{
    // The journal holds CR LF line ends, as a Windows edit control does.
    m_editJournal->setPlainText(ToQt(m_strJournal).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CLorgneDlg::AddSystemMenuItems()
{
    m_pSysMenu = new QMenu(this);
    m_pSysMenu->setObjectName(QStringLiteral("systemMenu"));
    const std::pair<int, QString> items[] = {
        {kIdmAboutBox, QStringLiteral("&A propos de lorgne...")},
        {kIdPreferences, QStringLiteral("Préférences...")},
    };
    for (const auto& [id, text] : items) {
        QAction* action = m_pSysMenu->addAction(text);
        connect(action, &QAction::triggered, this, [this, id = id] { OnSysCommand(id); });
    }
    m_pSysMenu->addSeparator();
    QAction* close = m_pSysMenu->addAction(QStringLiteral("&Fermer"));
    connect(close, &QAction::triggered, this, [this] { OnSysCommand(kScClose); });
}

void CLorgneDlg::OnSysCommand(int id)
{
    if ((id & 0xFFF0) == kIdmAboutBox)
        OnAbout();
    else if (id == kIdPreferences)
        OnPreferences();
    else if (id == kScClose)
        reject();
}

void CLorgneDlg::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_pSysMenu)
        m_pSysMenu->popup(event->globalPos());
}

bool CLorgneDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pUsers)
            OnSetFocusUsers();
        else if (watched == m_pFavoris)
            OnSetFocusFavoris();
    }
    return QDialog::eventFilter(watched, event);
}

void CLorgneDlg::OnSetFocusUsers()
{
    m_bFocusUsers = true;
}

void CLorgneDlg::OnSetFocusFavoris()
{
    m_bFocusUsers = false;
}

void CLorgneDlg::ShowStatus(const std::string& status)
{
    m_strStatus = status;
    m_pStatus->setText(ToQt(m_strStatus));
    m_pStatus->repaint();
}

void CLorgneDlg::ListUsers()
{
    if (!m_services.runner)
        return;
    // Other copies of the program in this folder share list.txt.
    const WorkingFileLock lock;
    const ListingWidgets widgets{m_listUsers, m_listFavoris, m_comboGroupe, m_comboLocal};
    const ListingResult result =
        ::ListUsers(widgets, m_cegep, m_infoPerso.m_strMatricule, m_infoPerso.m_strContexte,
                    m_strGroupe, *m_services.runner, [this](const std::string& s) { ShowStatus(s); });
    ShowStatus(result.status);
}

void CLorgneDlg::OnMiseAJour()
{
    m_listUsers.DeleteAllItems();
    ListUsers();
}

void CLorgneDlg::OnColumnClickUsers(int column)
{
    SortUsersByColumn(m_listUsers, column);
}

bool CLorgneDlg::SelectUser(const std::string& matricule)
{
    if (SelectUserRow(m_listUsers, matricule) < 0)
        return false;
    m_pMessage->setFocus();
    return true;
}

IChoosers& CLorgneDlg::Choosers() const
{
    return m_services.choosers ? *m_services.choosers : DefaultChoosers();
}

void CLorgneDlg::OnPlan()
{
    CDlgPlan dlg(&m_cegep, Choosers());
    if (m_services.execModal(dlg) == QDialog::Accepted && !dlg.m_user.IsEmpty()) {
        m_bFocusUsers = true;
        SelectUser(dlg.m_user.m_strMatricule);
    }
}

void CLorgneDlg::OnRechercher()
{
    CDlgRechercher dlg(Choosers());
    if (m_services.execModal(dlg) == QDialog::Accepted && !dlg.m_strMatricule.empty())
        SelectUser(dlg.m_strMatricule);
}

void CLorgneDlg::OnAbout()
{
    CAboutDlg dlg;
    m_services.execModal(dlg);
}

void CLorgneDlg::OnPreferences()
{
    CDlgUserPref dlg(&m_prefs, Choosers());
    if (m_services.execModal(dlg) != QDialog::Accepted)
        return;
    ApplyDisplayPreferences();
    UpdateData(false);
}

void CLorgneDlg::OnAddFavoris()
{
    AddFavoris(m_listFavoris, m_listUsers);
}

void CLorgneDlg::OnRemoveFavoris()
{
    RemoveFavoris(m_listFavoris);
}

void CLorgneDlg::OnSauvegarder()
{
    SaveFavoris(m_listFavoris);
}

void CLorgneDlg::OnEndLabelEditFavoris(int row, const std::optional<std::string>& newText)
{
    EndLabelEditFavoris(m_listFavoris, row, newText);
}

QSize CLorgneDlg::ClientSizeFor(QSize model) const
{
    // The wide and tall sizes show every control whole; the narrow and short
    // ones end where the favourites and journal panels begin.
    const QRect all = m_pClient->childrenRect();
    const int width = model.width() >= m_rectTailles.right ? all.right() + 1 : m_pFavoris->x();
    const int height = model.height() >= m_rectTailles.bottom
                           ? all.bottom() + 1
                           : std::min(m_editJournal->y(), m_pClearJournal->y());
    return {width, m_pMenuBar->height() + height};
}

void CLorgneDlg::ResizeToModel(int width, int height)
{
    m_sizeModel = QSize(width, height);
    const QSize client = ClientSizeFor(m_sizeModel);
    setFixedSize(client);
    m_pMenuBar->resize(client.width(), m_pMenuBar->height());
}

void CLorgneDlg::OnToggleJournal()
{
    const int width = m_prefs.m_bAfficheDroite ? m_rectTailles.right : m_rectTailles.left;
    const int height = m_prefs.m_bAffichePlus ? m_rectTailles.top : m_rectTailles.bottom;
    ResizeToModel(width, height);
    if (m_prefs.m_bAffichePlus) {
        m_prefs.m_bAffichePlus = 0;
    } else {
        m_prefs.m_bAffichePlus = 1;
        LoadJournal();
    }
}

void CLorgneDlg::LoadJournal()
{
    m_strJournal = LoadJournalText();
    ShowJournal();
    ScrollJournalToEnd();
}

void CLorgneDlg::OnClearJournal()
{
    ClearJournalFile();
    m_strJournal.clear();
    ShowJournal();
}

void CLorgneDlg::OnEnvoyer()
{
    m_strMessage = FromQt(m_pMessage->text());
    if (m_strMessage.empty() || !m_services.runner)
        return;
    SystemClock systemClock;
    const IClock& clock = m_services.clock ? *m_services.clock : systemClock;
    // Other copies of the program in this folder share log.txt and journal.log.
    const WorkingFileLock lock;
    const MessageSender sender(*m_services.runner, clock,
                               [this](const std::string& status) { ShowStatus(status); });
    IListView& list = m_bFocusUsers ? static_cast<IListView&>(m_listUsers) : m_listFavoris;
    const SendOutcome outcome =
        sender.Send(list, m_bFocusUsers, m_strMessage, m_prefs.m_bAffichePlus != 0, m_strJournal);
    if (outcome.m_strStatus)
        m_strStatus = *outcome.m_strStatus;
    m_strMessage.clear();
    m_pStatus->setText(ToQt(m_strStatus));
    m_pMessage->setText(ToQt(m_strMessage));
    ShowJournal();
    if (outcome.m_bScrollJournal)
        ScrollJournalToEnd();
}

void CLorgneDlg::OnReception()
{
    if (!m_services.runner)
        return;
    {
        const WorkingFileLock lock;
        m_strStatus = SwitchReception(m_bReception, *m_services.runner);
    }
    UpdateData(false);
    if (m_prefs.m_bAffichePlus)
        ScrollJournalToEnd();
}

void CLorgneDlg::OnTrouver()
{
    const std::vector<int> rows = m_listUsers.GetSelectedRows();
    UpdateData(true);
    for (int row : rows) {
        m_strStatus = WorkstationNameOrNotFound(m_cegep, m_listUsers.GetItemText(row, kColNode));
        UpdateData(false);
        if (m_prefs.m_bAffichePlus)
            ScrollJournalToEnd();
    }
}

void CLorgneDlg::OnToggleFavoris()
{
    const int width = m_prefs.m_bAfficheDroite ? m_rectTailles.left : m_rectTailles.right;
    const int height = m_prefs.m_bAffichePlus ? m_rectTailles.bottom : m_rectTailles.top;
    ResizeToModel(width, height);
    m_prefs.m_bAfficheDroite = m_prefs.m_bAfficheDroite ? 0 : 1;
}

void CLorgneDlg::ScrollJournalToEnd()
{
    QScrollBar* bar = m_editJournal->verticalScrollBar();
    bar->setValue(bar->maximum());
}
