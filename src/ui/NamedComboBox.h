#pragma once

#include <QComboBox>

// A drop-down list that screen readers know by its accessible name, with the
// chosen entry as its value. (Qt on Linux names a combo box by its entry,
// which leaves it nameless while nothing is chosen.)
class NamedComboBox final : public QComboBox
{
    Q_OBJECT
public:
    explicit NamedComboBox(QWidget* parent = nullptr);
};
