#pragma once

#include <QLabel>

// The main window's status line. Screen readers see it as a status bar named
// by its text, so that each new status is announced.
class StatusLine final : public QLabel
{
    Q_OBJECT
public:
    explicit StatusLine(const QString& text, QWidget* parent = nullptr);
};
