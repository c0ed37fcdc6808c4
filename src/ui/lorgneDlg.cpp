/*
 * Runs the main window. It builds the controls and menus, wires them to handlers, and keeps member
 * strings for the status, the message and the journal, plus flags, which UpdateData copies to the
 * widgets. The user and favourites lists are ListModel objects reached through QtListView
 * adapters, so shared functions work on them as IListView; the room and group combo boxes go
 * through QtComboBox. Each run of the external utility goes through a LockingRunner inside a
 * BusyScope, and WithLockWarning adds a one-time note when a run had no lock.
 */
#include "ui/lorgneDlg.h"

#include "model/CampusPlan.h"
#include "model/Text.h"
#include "netware/Favoris.h"
#include "netware/FindWorkstation.h"
#include "netware/Journal.h"
#include "netware/Listing.h"
#include "netware/LockingRunner.h"
#include "netware/MessageSender.h"
#include "netware/Reception.h"
#include "netware/UserListSort.h"
#include "netware/Utility.h"
#include "ui/AboutDlg.h"
#include "ui/BusyScope.h"
#include "ui/Choosers.h"
#include "ui/Cp1252.h"
#include "ui/DialogUnits.h"
#include "ui/DlgPlan.h"
#include "ui/DlgRechercher.h"
#include "ui/DlgUserPref.h"
#include "ui/FavorisView.h"
#include "ui/Icons.h"
#include "ui/ListModel.h"
#include "ui/ReceptionButton.h"
#include "ui/StatusLine.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeView>

// Status texts are byte strings, converted with ToQt when shown.
const char kMessageTooLong[] = "Texte refus\xE9 : le message compte au plus 80 caract\xE8res";
const char kListingRunning[] = "Recherche des utilisateurs connect\xE9s\x85";

// m_rectTailles holds two model widths, left 558 and right 732, and two model heights, top 337 and
// bottom 441; ClientSizeFor compares against right and bottom.
CLorgneDlg::CLorgneDlg(LorgneServices services, QWidget* parent)
    : QDialog(parent), m_rectTailles{558, 337, 732, 441}, m_services(std::move(services))
{
    m_hIcon = ProgramIcon(kIconApp);
    // Order matters: controls come before the menu and the names, connections wait until every
    // widget and action exists, and the adapters are attached before OnInitDialog fills lists
    // through them.
    CreateControls();
    CreateMenu();
    SetTabOrder();
    NameControls();
    MessageMap();
    AddListKeys();
    DoDataExchange();
    OnInitDialog();
    // While the utility runs, the runner calls RepaintWhileBusy so the window keeps painting; the
    // destructor clears this hook.
    m_services.runner.SetWaitHook(RepaintWhileBusy);
}

CLorgneDlg::~CLorgneDlg()
{
    // An editor still open commits its text as the widgets go, after this
    // window is gone: the edit is dropped, as nothing saves it anyway.
    m_pFavorisModel->SetLabelEditHandler({});
    m_services.runner.SetWaitHook({});
}

void CLorgneDlg::MessageMap()
{
    connect(m_pToggleJournal, &QPushButton::clicked, this, &CLorgneDlg::OnToggleJournal);
    connect(m_pToggleFavoris, &QPushButton::clicked, this, &CLorgneDlg::OnToggleFavoris);
    connect(m_pEnvoyer, &QPushButton::clicked, this, &CLorgneDlg::OnEnvoyer);
    connect(m_pMiseAJour, &QPushButton::clicked, this, &CLorgneDlg::OnMiseAJour);
    connect(m_pReception, &QPushButton::clicked, this, &CLorgneDlg::OnReception);
    connect(m_pTrouver, &QPushButton::clicked, this, &CLorgneDlg::OnTrouver);
    connect(m_pClearJournal, &QPushButton::clicked, this, &CLorgneDlg::OnClearJournal);
    connect(m_pUsers->header(), &QHeaderView::sectionClicked, this,
            &CLorgneDlg::OnColumnClickUsers);
    connect(m_pAddFavoris, &QPushButton::clicked, this, &CLorgneDlg::OnAddFavoris);
    connect(m_pRemoveFavoris, &QPushButton::clicked, this, &CLorgneDlg::OnRemoveFavoris);
    connect(m_pSauvegarder, &QPushButton::clicked, this, &CLorgneDlg::OnSauvegarder);
    // The model calls this handler when an in-place edit of a favourite's label ends; the
    // destructor clears it.
    m_pFavorisModel->SetLabelEditHandler(
        [this](int row, const std::string& text) { OnEndLabelEditFavoris(row, text); });
    const std::pair<const char*, void (CLorgneDlg::*)()> menu[] = {
        {"preferencesAction", &CLorgneDlg::OnPreferences},
        {"quitAction", &CLorgneDlg::OnQuitter},
        {"planAction", &CLorgneDlg::OnPlan},
        {"rechercherAction", &CLorgneDlg::OnRechercher},
        {"aboutAction", &CLorgneDlg::OnAbout},
    };
    // Each action is found by object name in the menu bar; a name CreateMenu did not set gives a
    // null sender, and that connection is not made.
    for (const auto& [name, handler] : menu)
        connect(m_pMenuBar->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered,
                this, handler);
}

void CLorgneDlg::AddListKeys()
{
    // As a WidgetShortcut, Delete works only while the favourites list has focus, so it never
    // removes favourites while a message is typed.
    auto* remove =
        new QShortcut(QKeySequence::Delete, m_pFavoris, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &CLorgneDlg::OnRemoveFavoris);
    // A header click has no key of its own: Ctrl+1 to Ctrl+4 sort by a column.
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    // One shortcut per view column, with Ctrl+1 sorting column 0; digits has four keys, so the
    // model may show at most four columns.
    for (int column = 0; column < m_pUsersModel->columnCount(); ++column) {
        auto* sort = new QShortcut(QKeySequence(Qt::CTRL | digits[column]), m_pUsers, nullptr,
                                   nullptr, Qt::WidgetShortcut);
        connect(sort, &QShortcut::activated, this, [this, column] { OnColumnClickUsers(column); });
    }
}

void CLorgneDlg::OnQuitter()
{
    // Quitting rejects the dialog, as Escape does.
    reject();
}

void CLorgneDlg::DoDataExchange()
{
    // Every later call through the adapters needs this done first.
    m_comboGroupe.Attach(m_pComboGroupe);
    m_comboLocal.Attach(m_pComboLocal);
    m_listFavoris.Attach(m_pFavorisModel, m_pFavoris);
    m_listUsers.Attach(m_pUsersModel, m_pUsers);
}

void CLorgneDlg::OnInitDialog()
{
    m_infoPerso.Load();
    // Each toggle sizes the window to the opposite of its flag, then flips the flag to match. With
    // both flags at 0, as CUserPref starts them, the journal toggle gives narrow and tall, then
    // the favourites toggle gives wide and tall, and both flags end at 1 with both panels shown.
    OnToggleJournal();
    OnToggleFavoris();
    ApplyDisplayPreferences();
    InitListColumns();
    BuildCampusPlan(m_cegep, m_comboLocal);
    LoadFavoris(m_listFavoris);
    // The first listing runs once the window is on screen (showEvent), so a
    // slow directory never keeps the window from appearing.
    UpdateData(false);
    // After the toggles the flag is 1 exactly when the journal panel shows.
    if (m_prefs.m_bAffichePlus)
        LoadJournal();
    AddSystemMenuItems();
    setWindowIcon(m_hIcon);
    m_pMessage->setFocus(); // the first control of the tab order
}

void CLorgneDlg::InitListColumns()
{
    m_pUsersModel->SetIcons(UserListIcons(), UserListIconMeanings());
    m_pFavorisModel->SetIcons(FavorisIcons(), FavorisIconMeanings());
    // The IMAGE and CONTEXTE columns, 0 pixels wide, are not view columns.
    const int widths[] = {80, 130, 170, 150};
    // widths holds four entries, one per view column.
    for (int column = 0; column < m_pUsersModel->columnCount(); ++column)
        m_pUsers->setColumnWidth(column, widths[column]);
}

void CLorgneDlg::ApplyDisplayPreferences()
{
    m_pUsersModel->SetColors(m_prefs.m_crTextColor, m_prefs.m_crTextBkColor);
    // The image is tiled from the top left; one that cannot be loaded shows none.
    QPalette palette = m_pUsers->palette();
    const QPixmap image(ToQt(m_prefs.m_szImageFond));
    // The fallback is the application palette's Base brush, not the view's, so an image set
    // earlier is dropped.
    palette.setBrush(QPalette::Base, image.isNull() ? QApplication::palette().brush(QPalette::Base)
                                                    : QBrush(image));
    m_pUsers->setPalette(palette);
    // Once shown, the viewport keeps the palette it was polished with (the
    // dialog has a style sheet): a new image reaches it only when set there too.
    m_pUsers->viewport()->setPalette(palette);
}

void CLorgneDlg::UpdateData(bool saveAndValidate)
{
    // true reads the widgets into the members (typed text and the switch state); false writes
    // every member-backed field to its widget, replacing what it shows, so callers run
    // KeepTypedText first when typed text must survive.
    if (saveAndValidate) {
        KeepTypedText();
        // isChecked follows only SetReception, since a click does not toggle the button.
        m_bReception = m_pReception->isChecked() ? 1 : 0;
        return;
    }
    m_pStatus->setText(ToQt(m_strStatus));
    m_pMessage->setText(ToQt(m_strMessage));
    ShowJournal();
    m_pReception->SetReception(m_bReception != 0, m_bReceptionKnown);
}

void CLorgneDlg::KeepTypedText()
{
    // Showing every field from the members would otherwise wipe a message being
    // typed and text typed into the journal panel.
    m_strMessage = FromQt(m_pMessage->text());
    // Converted back to the CR LF form ShowJournal expects, so a keep-and-show round trip leaves
    // the text as typed: "a\nb" is kept as "a\r\nb".
    m_strJournal = FromQt(m_editJournal->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
}

void CLorgneDlg::ShowJournal()
{
    // The journal holds CR LF line ends, as a Windows edit control does.
    m_editJournal->setPlainText(
        ToQt(m_strJournal).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CLorgneDlg::AddSystemMenuItems()
{
    // Built at the end of OnInitDialog; until then contextMenuEvent shows nothing.
    m_pSysMenu = new QMenu(this);
    m_pSysMenu->setObjectName(QStringLiteral("systemMenu"));
    const std::pair<int, QString> items[] = {
        {kIdmAboutBox, QStringLiteral("&A propos de lorgne...")},
        {kIdPreferences, QStringLiteral("Préférences...")},
    };
    for (const auto& [id, text] : items) {
        QAction* action = m_pSysMenu->addAction(text);
        // Each action captures its own id by value, so the lambda does not depend on the items
        // array after it goes.
        connect(action, &QAction::triggered, this, [this, id = id] { OnSysCommand(id); });
    }
    m_pSysMenu->addSeparator();
    QAction* close = m_pSysMenu->addAction(QStringLiteral("&Fermer"));
    connect(close, &QAction::triggered, this, [this] { OnSysCommand(kScClose); });
}

void CLorgneDlg::OnSysCommand(int id)
{
    // Only the about id is compared with its low four bits cleared; the other two ids must match
    // exactly.
    if ((id & 0xFFF0) == kIdmAboutBox)
        OnAbout();
    else if (id == kIdPreferences)
        OnPreferences();
    else if (id == kScClose)
        OnQuitter();
}

void CLorgneDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Before AddSystemMenuItems has run, the menu is null and a right click does nothing.
    if (m_pSysMenu)
        m_pSysMenu->popup(event->globalPos());
}

bool CLorgneDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus entering one of the lists changes m_bFocusUsers, so moving to the message field
    // keeps the last list as the source of recipients.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pUsers)
            OnSetFocusUsers();
        else if (watched == m_pFavoris)
            OnSetFocusFavoris();
    }
    // The filter never consumes the event.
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
    SetStatus(status);
    // repaint draws the label at once, so the text shows even while a long blocking call follows.
    m_pStatus->repaint();
}

void CLorgneDlg::SetStatus(const std::string& status)
{
    m_strStatus = status;
    // Unlike ShowStatus, the label changes only with the next normal paint.
    m_pStatus->setText(ToQt(m_strStatus));
}

void CLorgneDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show queues the listing; later shows, after a hide, do nothing.
    if (m_bFirstListingQueued)
        return;
    m_bFirstListingQueued = true;
    // Queued, OnFirstShow runs from the event loop after the show completes, so the window is on
    // screen before the listing blocks.
    QMetaObject::invokeMethod(this, &CLorgneDlg::OnFirstShow, Qt::QueuedConnection);
}

void CLorgneDlg::OnFirstShow()
{
    ListUsers();
    ReadReceptionSetting();
}

// The switch starts from the real setting when the utility can tell it, and
// is named without a state when it cannot. The status line keeps the count.
void CLorgneDlg::ReadReceptionSetting()
{
    std::optional<bool> setting;
    {
        // The busy scope and the runner end at the brace, before the button is updated.
        const BusyScope busy;
        LockingRunner runner(m_services.runner, RepaintWhileBusy);
        setting = ReadReception(runner);
    }
    m_bReceptionKnown = setting.has_value();
    // An unknown setting counts as off: the button is drawn up and named without a state.
    m_bReception = setting.value_or(false) ? 1 : 0;
    m_pReception->SetReception(m_bReception != 0, m_bReceptionKnown);
}

std::string CLorgneDlg::WithLockWarning(const std::string& status, const LockingRunner& runner)
{
    // The note goes only on the first status from a run without a lock; later ones come back
    // unchanged.
    if (!runner.RanWithoutLock() || m_bLockWarned)
        return status;
    m_bLockWarned = true;
    return WithNote(status, kNoLockWarning);
}

void CLorgneDlg::ListUsers()
{
    // The list stays empty while the utility runs: say why.
    ShowStatus(kListingRunning);
    const BusyScope busy;
    LockingRunner runner(m_services.runner, RepaintWhileBusy);
    const ListingRequest request{.comboGroupe = m_comboGroupe,
                                 .room = m_comboLocal.GetCurSel(),
                                 .allRooms = m_comboLocal.GetCount() - 1,
                                 .favoris = FavoriteMatricules(m_listFavoris),
                                 .login = m_infoPerso.m_strMatricule,
                                 .ownContext = m_infoPerso.m_strContexte};
    Listing listing = ::ListUsers(request, m_cegep, m_strGroupe, runner);
    if (listing.unreadable)
        ShowStatus("Erreur d'ouverture !");
    const std::string status = listing.Status(); // counts the rows, which move on below
    // The list is empty here: the whole listing goes in with one reset.
    m_pUsersModel->SetRows(std::move(listing.rows));
    SetFavoriteIcons(m_listFavoris, listing.favoriteIcons);
    // The list is painted next anyway: the count goes with it.
    SetStatus(WithNote(WithLockWarning(status, runner), m_services.startNote));
    // The start note goes with the first listing only.
    m_services.startNote.clear();
}

void CLorgneDlg::OnMiseAJour()
{
    // Emptying the list first meets ListUsers' need of an empty list before its single reset.
    m_listUsers.DeleteAllItems();
    ListUsers();
}

void CLorgneDlg::OnColumnClickUsers(int column)
{
    SortUsersByColumn(m_listUsers, column);
}

bool CLorgneDlg::SelectUser(const std::string& matricule)
{
    // A negative row means the matricule is not in the list; on success, focus moves to the
    // message field for typing.
    if (SelectUserRow(m_listUsers, matricule) < 0)
        return false;
    m_pMessage->setFocus();
    return true;
}

void CLorgneDlg::PickUser(const std::string& matricule)
{
    if (SelectUser(matricule))
        return;
    // The user list stays the source of recipients, with nobody selected.
    m_bFocusUsers = true;
    m_listUsers.ClearSelection();
    ShowStatus(MarkControlChars(matricule) + " n'est pas dans la liste");
}

void CLorgneDlg::OnPlan()
{
    CDlgPlan dlg(&m_cegep, m_services.choosers);
    // An accepted dialog without a user picks nobody.
    if (m_services.execModal(dlg) == QDialog::Accepted && !dlg.m_user.IsEmpty()) {
        // Set here because a successful PickUser leaves m_bFocusUsers as it was; only its failure
        // path sets it.
        m_bFocusUsers = true;
        PickUser(dlg.m_user.m_strMatricule);
    }
}

void CLorgneDlg::OnRechercher()
{
    CDlgRechercher dlg(m_services.choosers);
    if (m_services.execModal(dlg) == QDialog::Accepted && !dlg.m_strMatricule.empty())
        PickUser(dlg.m_strMatricule);
}

void CLorgneDlg::OnAbout()
{
    CAboutDlg dlg;
    m_services.execModal(dlg);
}

void CLorgneDlg::OnPreferences()
{
    CDlgUserPref dlg(&m_prefs, m_services.choosers);
    if (m_services.execModal(dlg) != QDialog::Accepted)
        return;
    ApplyDisplayPreferences();
    // Typed text is kept before UpdateData(false) rewrites every field, so the message and journal
    // edits survive the preferences dialog.
    KeepTypedText();
    UpdateData(false);
}

void CLorgneDlg::OnAddFavoris()
{
    const std::vector<std::string> refused = AddFavoris(m_listFavoris, m_listUsers);
    // Only refusals change the status; a full success leaves it.
    if (!refused.empty())
        ShowStatus(RefusedFavorisStatus(refused));
}

void CLorgneDlg::OnRemoveFavoris()
{
    RemoveFavoris(m_listFavoris);
}

void CLorgneDlg::OnSauvegarder()
{
    // An empty failure string means the save worked, and the status stays.
    const std::string failure = SaveFavorisStatus(SaveFavoris(m_listFavoris));
    if (!failure.empty())
        ShowStatus(failure);
}

void CLorgneDlg::OnEndLabelEditFavoris(int row, const std::optional<std::string>& newText)
{
    EndLabelEditFavoris(m_listFavoris, row, newText);
}

QSize CLorgneDlg::ClientSizeFor(QSize model) const
{
    // The wide and tall sizes show every control whole; the narrow and short
    // ones end where the favourites and journal panels begin.
    // Every control counts, those of a hidden panel too.
    QRect all;
    for (const QWidget* control : m_pClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        all |= control->geometry();
    // A model width of at least m_rectTailles.right (732) gives the full width of all controls;
    // 558 stops at the favourites list's left edge. The height is chosen the same way against 441.
    const int width = model.width() >= m_rectTailles.right ? all.right() + 1 : m_pFavoris->x();
    const int height = model.height() >= m_rectTailles.bottom
                           ? all.bottom() + 1
                           : std::min(m_editJournal->y(), m_pClearJournal->y());
    // The menu bar sits above the client area, so its height is added.
    return {width, m_pMenuBar->height() + height};
}

void CLorgneDlg::ResizeToModel(int width, int height)
{
    m_sizeModel = QSize(width, height);
    const QSize client = ClientSizeFor(m_sizeModel);
    setFixedSize(client);
    m_pMenuBar->resize(client.width(), m_pMenuBar->height());
    // Visibility follows the new size, so the controls of a cut-off panel are hidden and leave the
    // tab order.
    ShowUncoveredControls();
}

void CLorgneDlg::ShowUncoveredControls()
{
    // A control the window cuts (the favourites list reaches below the
    // journal's row) stays usable; one wholly outside it belongs to a hidden
    // panel.
    const QRect shown(QPoint(0, 0), QSize(width(), height() - m_pClient->y()));
    for (QWidget* control : m_pClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setVisible(shown.intersects(control->geometry()));
}

void CLorgneDlg::OnToggleJournal()
{
    // The width follows the favourites flag as it stands; the height is the opposite of the
    // journal flag: top 337 when it is 1, bottom 441 when it is 0.
    const int width = m_prefs.m_bAfficheDroite ? m_rectTailles.right : m_rectTailles.left;
    const int height = m_prefs.m_bAffichePlus ? m_rectTailles.top : m_rectTailles.bottom;
    ResizeToModel(width, height);
    if (m_prefs.m_bAffichePlus) {
        m_prefs.m_bAffichePlus = 0;
    } else {
        m_prefs.m_bAffichePlus = 1;
        // The journal is read each time the panel opens, so it shows what was written meanwhile.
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
    // The shown journal is emptied even when the file could not be cleared, and the status reports
    // that failure.
    if (!ClearJournalFile())
        ShowStatus(kJournalNotCleared);
    m_strJournal.clear();
    ShowJournal();
}

void CLorgneDlg::OnEnvoyer()
{
    m_strMessage = FromQt(m_pMessage->text());
    const BusyScope busy;
    LockingRunner runner(m_services.runner, RepaintWhileBusy);
    const MessageSender sender(runner, m_services.clock,
                               [this](const std::string& status) { ShowStatus(status); });
    // The list that last had focus supplies the recipients, and m_bFocusUsers tells the sender
    // which list it is.
    IListView& list = m_bFocusUsers ? static_cast<IListView&>(m_listUsers) : m_listFavoris;
    const SendOutcome outcome =
        sender.Send(list, m_bFocusUsers, m_strMessage, m_prefs.m_bAffichePlus != 0, m_strJournal);
    if (!outcome.m_bClearMessage) {
        // An empty message changes nothing; a busy folder says so.
        if (outcome.m_strStatus)
            ShowStatus(*outcome.m_strStatus);
        return;
    }
    // Only stored here; it reaches the label with the other fields below.
    if (outcome.m_strStatus)
        m_strStatus = WithLockWarning(*outcome.m_strStatus, runner);
    // Answers hold row numbers in the list used for sending, so they go to that list's model.
    ListModel* model = m_bFocusUsers ? m_pUsersModel : m_pFavorisModel;
    for (const auto& [row, answer] : outcome.m_answers)
        model->SetAnswer(row, answer);
    // The fields are written one by one instead of through UpdateData(false), which would also
    // reset the reception button.
    m_strMessage.clear();
    m_pStatus->setText(ToQt(m_strStatus));
    m_pMessage->setText(ToQt(m_strMessage));
    ShowJournal();
    if (outcome.m_bScrollJournal)
        ScrollJournalToEnd();
}

void CLorgneDlg::OnReception()
{
    {
        const BusyScope busy;
        LockingRunner runner(m_services.runner, RepaintWhileBusy);
        // The click did not toggle the button, so m_bReception still holds the state the switch
        // starts from.
        m_strStatus = WithLockWarning(SwitchReception(m_bReception, runner), runner);
    }
    // The state counts as known only when the utility's answer, as ReceptionInAnswer reads it,
    // agrees with m_bReception.
    m_bReceptionKnown = ReceptionInAnswer(m_strStatus) == (m_bReception != 0);
    // Typed text is kept before UpdateData(false) redraws every field and the button.
    KeepTypedText();
    UpdateData(false);
    if (m_prefs.m_bAffichePlus)
        ScrollJournalToEnd();
}

void CLorgneDlg::OnTrouver()
{
    // The rows are read before UpdateData(true), which keeps the typed text and the switch state,
    // so each UpdateData(false) below keeps the message being typed.
    const std::vector<int> rows = m_listUsers.GetSelectedRows();
    UpdateData(true);
    for (int row : rows) {
        // Each row's status replaces the one before, so after the loop the label shows the last
        // selected row's result; an empty selection shows no new status.
        m_strStatus = WorkstationNameOrNotFound(m_cegep, m_listUsers.GetItemText(row, kColNode));
        UpdateData(false);
        if (m_prefs.m_bAffichePlus)
            ScrollJournalToEnd();
    }
}

void CLorgneDlg::OnToggleFavoris()
{
    // Mirror of OnToggleJournal: a favourites flag of 1 gives the narrow width and 0 the wide one,
    // while the height follows the journal flag as it stands.
    const int width = m_prefs.m_bAfficheDroite ? m_rectTailles.left : m_rectTailles.right;
    const int height = m_prefs.m_bAffichePlus ? m_rectTailles.bottom : m_rectTailles.top;
    ResizeToModel(width, height);
    m_prefs.m_bAfficheDroite = m_prefs.m_bAfficheDroite ? 0 : 1;
}

void CLorgneDlg::ScrollJournalToEnd()
{
    QScrollBar* bar = m_editJournal->verticalScrollBar();
    // Moving to the bar's maximum shows the newest journal lines.
    bar->setValue(bar->maximum());
}
