#pragma once

#include "CommandRunner.h"
#include "DemoNetwork.h"
#include "FixedClock.h"
#include "lorgneDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The real main window on a small network of its own, with the stand-in
// utilities, a fixed clock, and modal dialogs answered by `m_answer` instead
// of blocking (Rejected when it is not set).
class MainWindowTest : public ::testing::Test
{
protected:
    static constexpr int kTous = 8;

    void Start()
    {
        LorgneServices services;
        services.runner = &m_runner;
        services.clock = &m_clock;
        services.execModal = [this](QDialog& dlg) {
            return m_answer ? m_answer(dlg) : int(QDialog::Rejected);
        };
        m_dlg = std::make_unique<CLorgneDlg>(nullptr, services);
    }

    // Starts, lists everyone (the teachers and the 420 group) and shows the window.
    void StartListingEveryone()
    {
        Start();
        Find<QComboBox>("groupeCombo")->setCurrentIndex(kTous);
        m_dlg->OnMiseAJour();
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    template <class T> T* Find(const char* name) const
    {
        return m_dlg->findChild<T*>(QString::fromLatin1(name));
    }

    int RowOf(const std::string& matricule) const
    {
        for (int row = 0; row < m_dlg->m_listUsers.GetItemCount(); ++row)
            if (m_dlg->m_listUsers.GetItemText(row, kColMatricule) == matricule)
                return row;
        return -1;
    }

    std::string Status() const { return Find<QLabel>("statusLine")->text().toStdString(); }

    SmallNetwork m_net;
    CommandRunner m_runner;
    FixedClock m_clock;
    std::function<int(QDialog&)> m_answer;
    std::unique_ptr<CLorgneDlg> m_dlg;
};
