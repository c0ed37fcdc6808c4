#pragma once

#include "ui/Choosers.h"

#include <QStringList>

#include <functional>
#include <vector>

// Answers the choosers with canned results and records every message shown.
class FakeChoosers final : public IChoosers
{
public:
    std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t crInitial) override
    {
        m_colourInitials.push_back(crInitial);
        return m_colour;
    }
    std::optional<std::string> ChooseOpenFile(QWidget*) override
    {
        if (m_onFileChooser)
            m_onFileChooser();
        return m_file;
    }
    void ShowMessage(QWidget*, const QString& text) override { m_messages.append(text); }

    std::optional<std::uint32_t> m_colour;
    std::optional<std::string> m_file;
    // Runs while the file chooser is "open", e.g. to move the current directory.
    std::function<void()> m_onFileChooser;
    std::vector<std::uint32_t> m_colourInitials;
    QStringList m_messages;
};
