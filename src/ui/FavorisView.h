#pragma once

#include <QListView>

// The favourites list. Screen readers see one item per favourite, named by
// its whole label and described by its matricule, context and state, and the
// label's editor while one is open; pressing an item selects it alone, as a
// click does, and toggling adds it to the selection or takes it out, as a
// Ctrl+click does.
class FavorisView final : public QListView
{
    Q_OBJECT
public:
    explicit FavorisView(QWidget* parent = nullptr);

    // The open editor of a label, or null.
    QWidget* Editor() const;
};
