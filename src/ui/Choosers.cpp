/*
 * Wraps Qt's colour, open-file and message dialogs, converting colours to and from ColorRef values
 * and paths to native separators. CurrentDirectoryGuard puts back the working directory on leaving
 * its scope.
 */
#include "ui/Choosers.h"

#include "ui/ColorRef.h"
#include "ui/Cp1252.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

std::optional<std::uint32_t> QtChoosers::ChooseColor(QWidget* parent, std::uint32_t crInitial)
{
    // Qt's colour dialog always shows its custom-colour part.
    const QColor color =
        QColorDialog::getColor(ColorFromRef(crInitial), parent, QStringLiteral("Couleurs"));
    // An invalid colour means the dialog was cancelled.
    if (!color.isValid())
        return std::nullopt;
    return RefFromColor(color);
}

std::optional<std::string> QtChoosers::ChooseOpenFile(QWidget* parent)
{
    // Whatever directory the dialog leaves current is undone when the function returns.
    const CurrentDirectoryGuard guard;
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Ouvrir"));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return FromQt(QDir::toNativeSeparators(path));
}

void QtChoosers::ShowMessage(QWidget* parent, const QString& text)
{
    // The box has no icon and one OK button, and the application's display name is its title; exec
    // blocks until it closes.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

CurrentDirectoryGuard::CurrentDirectoryGuard() : m_strDirectory(QDir::currentPath()) {}

CurrentDirectoryGuard::~CurrentDirectoryGuard()
{
    QDir::setCurrent(m_strDirectory);
}
