#pragma once

#include "FakeChoosers.h"
#include "FixedClock.h"
#include "ui/lorgneDlg.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

#include <functional>
#include <string>

// The main window as tests see it: its state read through the window's own
// members, and its commands given through its controls.
class LorgneDlgProbe
{
public:
    explicit LorgneDlgProbe(CLorgneDlg& dlg) : m_dlg(dlg) {}

    QtListView& Users() const { return m_dlg.m_listUsers; }
    QtListView& Favoris() const { return m_dlg.m_listFavoris; }
    CUserPref& Prefs() const { return m_dlg.m_prefs; }
    CCegep& Cegep() const { return m_dlg.m_cegep; }
    const std::string& Journal() const { return m_dlg.m_strJournal; }
    const std::string& Status() const { return m_dlg.m_strStatus; }
    int Reception() const { return m_dlg.m_bReception; }
    // Which list "Envoyer" takes its recipients from.
    bool FocusUsers() const { return m_dlg.m_bFocusUsers; }

    // Clicks the push button named `objectName`.
    void Click(const char* objectName) const
    {
        m_dlg.findChild<QPushButton*>(QString::fromLatin1(objectName))->click();
    }
    // Chooses the menu command named `objectName`.
    void Trigger(const char* objectName) const
    {
        m_dlg.findChild<QAction*>(QString::fromLatin1(objectName))->trigger();
    }
    // The list named `objectName` ("userList", "favorisList") gains the focus.
    void FocusIn(const char* objectName) const
    {
        QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(m_dlg.findChild<QWidget*>(QString::fromLatin1(objectName)), &event);
    }

private:
    CLorgneDlg& m_dlg;
};

// What a main window under test is given: the runner of the test's choice, a
// fixed clock, choosers that answer at once, and modal dialogs answered by
// `m_answer` instead of blocking (Rejected when it is not set).
struct TestServices
{
    LorgneServices For(ICommandRunner& runner)
    {
        return {runner, m_clock, m_choosers,
                [this](QDialog& dlg) { return m_answer ? m_answer(dlg) : int(QDialog::Rejected); }};
    }

    FixedClock m_clock;
    FakeChoosers m_choosers;
    std::function<int(QDialog&)> m_answer;
};
