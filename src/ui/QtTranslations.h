#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's own French texts (the standard buttons, the colour and file
// choosers, the edit fields' context menus), so that they speak French like
// the rest of the program. Returns the translator, owned by `app`, or
// nullptr when the translations are not installed on this machine.
QTranslator* InstallQtTranslations(QCoreApplication& app);
