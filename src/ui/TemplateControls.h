#pragma once

#include "ui/DialogUnits.h"

#include <QString>
#include <QWidget>

#include <initializer_list>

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

// A control's French accessible name (none where its own text says it) and
// tooltip.
struct ControlNaming
{
    QWidget* control;
    const char16_t* name;
    const char16_t* tip;
};

inline void ApplyNamings(std::initializer_list<ControlNaming> namings)
{
    for (const ControlNaming& n : namings) {
        if (n.name)
            n.control->setAccessibleName(QString::fromUtf16(n.name));
        n.control->setToolTip(QString::fromUtf16(n.tip));
    }
}
