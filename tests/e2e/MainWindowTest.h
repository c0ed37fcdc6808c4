#pragma once

#include "DemoNetwork.h"
#include "LorgneDlgProbe.h"
#include "netware/CommandRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Shows the main window and waits until its first listing, which runs once
// it is on screen, has run.
inline void ShowAndListFirst(CLorgneDlg& dlg)
{
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::sendPostedEvents(&dlg, QEvent::MetaCall);
}

// The real main window on a small network of its own, with the stand-in
// utilities, a fixed clock, and modal dialogs answered by `m_answer` instead
// of blocking (Rejected when it is not set).
class MainWindowTest : public ::testing::Test
{
protected:
    static constexpr int kTous = 8;

    // Opens the window, which runs the first listing once it is shown.
    void Start(ICommandRunner* runner = nullptr)
    {
        m_dlg = std::make_unique<CLorgneDlg>(m_services.For(runner ? *runner : m_runner));
        ShowAndListFirst(*m_dlg);
    }

    // Starts, lists everyone (the teachers and the 420 group) and shows the window.
    void StartListingEveryone()
    {
        Start();
        Find<QComboBox>("groupeCombo")->setCurrentIndex(kTous);
        Probe().Click("miseAJourButton");
        // The shown views lay out their new rows, as they would before a user sees them.
        QCoreApplication::processEvents();
    }

    template <class T> T* Find(const char* name) const
    {
        return m_dlg->findChild<T*>(QString::fromLatin1(name));
    }

    int RowOf(const std::string& matricule) const
    {
        for (int row = 0; row < Probe().Users().GetItemCount(); ++row)
            if (Probe().Users().GetItemText(row, kColMatricule) == matricule)
                return row;
        return -1;
    }

    std::string Status() const { return Find<QLabel>("statusLine")->text().toStdString(); }

    LorgneDlgProbe Probe() const { return LorgneDlgProbe(*m_dlg); }

    SmallNetwork m_net;
    CommandRunner m_runner;
    TestServices m_services;
    std::function<int(QDialog&)>& m_answer = m_services.m_answer;
    std::unique_ptr<CLorgneDlg> m_dlg;
};
