#pragma once

#include <QDialog>

class CLorgneDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLorgneDlg(QWidget* parent = nullptr);
};
