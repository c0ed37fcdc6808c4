#pragma once

#include "model/Cegep.h"
#include "netware/Command.h"
#include "netware/UserPref.h"
#include "ui/InfoPerso.h"
#include "ui/QtComboBox.h"
#include "ui/QtListView.h"

#include <QDialog>
#include <QIcon>

#include <functional>
#include <optional>
#include <string>

class DialogUnits;
class FavorisView;
class IClock;
class IChoosers;
class ListModel;
class LockingRunner;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class ReceptionButton;
class StatusLine;

// Window sizes in pixels for the panel states: left = width without the
// favourites panel, top = height without the journal panel, right = width with
// the favourites panel, bottom = height with the journal panel.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Status line when the message field refuses a change that does not fit.
extern const char kMessageTooLong[];
// Status line while the listing utility runs.
extern const char kListingRunning[];

// What the main window needs from outside; the program gives the real ones,
// tests their own. The window owns none of them.
struct LorgneServices
{
    // Runs the utilities.
    ICommandRunner& runner;
    // Date and time of journal entries.
    IClock& clock;
    // Colour and file choosers and message boxes of the secondary dialogs.
    IChoosers& choosers;
    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    std::function<int(QDialog&)> execModal = [](QDialog& dlg) { return dlg.exec(); };
    // Said once in the status line, after the first listing's result
    // (Windows-1252).
    std::string startNote = {};
};

// The program's main window.
class CLorgneDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLorgneDlg(LorgneServices services, QWidget* parent = nullptr);
    ~CLorgneDlg() override;

    // System-menu commands.
    static constexpr int kIdmAboutBox = 16;
    static constexpr int kIdPreferences = 32772;
    static constexpr int kScClose = 0xF060;

    // A command of the system menu: the About box for 16 and any value of its
    // low four bits, the preferences, or closing the window.
    void OnSysCommand(int id);

    // The model size of the window (one of the four sizes of m_rectTailles).
    QSize ModelWindowSize() const { return m_sizeModel; }
    // Client size in pixels that stands for a model size on this platform.
    QSize ClientSizeFor(QSize model) const;
    QMenu* SystemMenu() const { return m_pSysMenu; }
    const QIcon& Icon() const { return m_hIcon; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests read the state through it (tests/qtsupport/LorgneDlgProbe.h).
    friend class LorgneDlgProbe;

    void OnEnvoyer();
    void OnReception();
    void OnTrouver();
    void LoadJournal();
    void OnClearJournal();
    void OnToggleJournal();
    void OnToggleFavoris();
    void OnSetFocusUsers();
    void OnSetFocusFavoris();
    void ListUsers();
    void OnFirstShow();
    void ReadReceptionSetting();
    void OnMiseAJour();
    void OnColumnClickUsers(int column);
    bool SelectUser(const std::string& matricule);
    void OnPlan();
    void OnRechercher();
    void OnAbout();
    void OnPreferences();
    void OnAddFavoris();
    void OnRemoveFavoris();
    void OnSauvegarder();
    void OnEndLabelEditFavoris(int row, const std::optional<std::string>& newText);

    // Fields to controls (false) or controls to fields (true).
    void UpdateData(bool saveAndValidate);

    CUserPref m_prefs;
    CInfoPerso m_infoPerso;
    CRect m_rectTailles;
    bool m_bFocusUsers = true;
    int m_bReception = 0;
    // Whether m_bReception is the real setting, as the utility last told it.
    bool m_bReceptionKnown = false;
    CCegep m_cegep;
    QtListView m_listFavoris;
    QtComboBox m_comboGroupe;
    QtComboBox m_comboLocal;
    QtListView m_listUsers;
    std::string m_strStatus;
    std::string m_strMessage;
    std::string m_strGroupe;
    std::string m_strJournal;
    QPlainTextEdit* m_editJournal = nullptr;
    QIcon m_hIcon;

    void CreateControls();
    void CreateMenu();
    void SetTabOrder();
    // Accessible names and tooltips, in French, for every control.
    void NameControls();
    // Keys of their own: Delete in the favourites, Ctrl+1 to Ctrl+4 in the
    // user list.
    void AddListKeys();
    // The controls of a panel the window covers are hidden, so the keyboard
    // and screen readers never reach them.
    void ShowUncoveredControls();
    // Routes every button, list notification and menu command to its handler.
    void MessageMap();
    void OnQuitter();
    void DoDataExchange();
    void OnInitDialog();
    void AddSystemMenuItems();
    void InitListColumns();
    void ApplyDisplayPreferences();
    void ResizeToModel(int width, int height);
    void ScrollJournalToEnd();
    void ShowJournal();
    void KeepTypedText();
    // Shows the status at once, for a window that stays busy after it.
    void ShowStatus(const std::string& status);
    // Sets the status; it shows with the window's next paint.
    void SetStatus(const std::string& status);
    // Selects the user the plan or "Rechercher" named; when no row holds that
    // matricule, selects no one rather than keep an earlier pick.
    void PickUser(const std::string& matricule);
    // `status`, followed the first time by the warning that this folder
    // allows no lock against other copies of the program.
    std::string WithLockWarning(const std::string& status, const LockingRunner& runner);

    LorgneServices m_services;
    std::unique_ptr<DialogUnits> m_pUnits;
    QMenuBar* m_pMenuBar = nullptr;
    QWidget* m_pClient = nullptr;
    QLineEdit* m_pMessage = nullptr;
    QPushButton* m_pEnvoyer = nullptr;
    QComboBox* m_pComboGroupe = nullptr;
    QComboBox* m_pComboLocal = nullptr;
    QPushButton* m_pMiseAJour = nullptr;
    QPushButton* m_pTrouver = nullptr;
    ReceptionButton* m_pReception = nullptr;
    QTreeView* m_pUsers = nullptr;
    ListModel* m_pUsersModel = nullptr;
    StatusLine* m_pStatus = nullptr;
    QPushButton* m_pToggleJournal = nullptr;
    QPushButton* m_pClearJournal = nullptr;
    FavorisView* m_pFavoris = nullptr;
    ListModel* m_pFavorisModel = nullptr;
    QPushButton* m_pAddFavoris = nullptr;
    QPushButton* m_pRemoveFavoris = nullptr;
    QPushButton* m_pSauvegarder = nullptr;
    QPushButton* m_pToggleFavoris = nullptr;
    QMenu* m_pSysMenu = nullptr;
    QSize m_sizeModel;
    bool m_bFirstListingQueued = false;
    bool m_bLockWarned = false;
};
