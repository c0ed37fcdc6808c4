#pragma once

#include <QComboBox>

// A drop-down list that screen readers know by its accessible name followed
// by the chosen entry, which is also its value and the selected item of its
// list; a new choice is announced. (Qt on Linux names a combo box by its
// entry alone, which leaves it nameless while nothing is chosen.)
class NamedComboBox final : public QComboBox
{
    Q_OBJECT
public:
    explicit NamedComboBox(QWidget* parent = nullptr);

private:
    void TellChoice(int index);
};
