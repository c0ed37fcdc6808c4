#pragma once

#include <QString>

class QWidget;

// Saves a grab of `widget` as <build dir>/screenshots/<name>.png; returns the path.
QString SaveScreenshot(QWidget& widget, const QString& name);

// Types `text` into `widget` one key event per character, accented letters included.
void TypeText(QWidget* widget, const QString& text);
