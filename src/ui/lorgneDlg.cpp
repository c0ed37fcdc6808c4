#include "lorgneDlg.h"

CLorgneDlg::CLorgneDlg(QWidget* parent)
    : QDialog(parent)
{
}
