#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

// The modal choosers and message boxes the dialogs open, behind one seam so
// tests can answer them without blocking.
class IChoosers
{
public:
    virtual ~IChoosers() = default;

    // The colour chooser with `crInitial` preselected; the colour confirmed, or
    // nothing when the user cancels.
    virtual std::optional<std::uint32_t> ChooseColor(QWidget* parent, std::uint32_t crInitial) = 0;
    // The open-file chooser; the full path of the file confirmed, or nothing.
    virtual std::optional<std::string> ChooseOpenFile(QWidget* parent) = 0;
    // A message box with an OK button, captioned with the application's title.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
};

// The real choosers: QColorDialog, QFileDialog and QMessageBox.
class QtChoosers final : public IChoosers
{
public:
    std::optional<std::uint32_t> ChooseColor(QWidget* parent, std::uint32_t crInitial) override;
    std::optional<std::string> ChooseOpenFile(QWidget* parent) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
};

// Puts back the process's current directory when it goes out of scope: data
// files are opened by relative name and a chooser may move the directory.
class CurrentDirectoryGuard final
{
public:
    CurrentDirectoryGuard();
    ~CurrentDirectoryGuard();
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    QString m_strDirectory;
};
