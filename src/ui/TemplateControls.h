#pragma once

#include "DialogUnits.h"

#include <QString>
#include <QWidget>

// Creates a child control of `parent` at a template rectangle given in dialog
// units, named so tests can find it.
template <class Control, class... Args>
Control* PlaceControl(QWidget* parent, const DialogUnits& units, const QRect& rcUnits,
                      const QString& name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(units.Rect(rcUnits.x(), rcUnits.y(), rcUnits.width(), rcUnits.height()));
    return control;
}
