/*
 * Adapts a ListModel and the Qt item view that shows it to IListView. Neither is owned, and both
 * must be set, by the constructor or by Attach, before any call. ClearSelection is an addition
 * outside the interface, and Model and View hand the two pieces back to callers that need Qt
 * directly.
 */
#pragma once

#include "model/ListView.h"

class ListModel;
class QAbstractItemView;

// IListView over a ListModel shown in a Qt item view; the selection lives in
// the view's selection model.
class QtListView final : public IListView
{
public:
    QtListView() = default;
    QtListView(ListModel* model, QAbstractItemView* view) : m_pModel(model), m_pView(view) {}
    // Both pointers are replaced together, so the model and the view always belong to the same
    // list.
    void Attach(ListModel* model, QAbstractItemView* view)
    {
        m_pModel = model;
        m_pView = view;
    }

    int InsertItem(int row, const std::string& label, int image, long data) override;
    void DeleteItem(int row) override;
    void DeleteAllItems() override;
    int GetItemCount() const override;
    std::string GetItemText(int row, int column) const override;
    void SetItemText(int row, int column, const std::string& text) override;
    int GetImage(int row) const override;
    void SetImage(int row, int image) override;
    long GetItemData(int row) const override;
    std::vector<int> GetSelectedRows() const override;
    bool IsSelected(int row) const override;
    void SelectOnly(int row) override;
    void ClearSelection();

    ListModel* Model() const { return m_pModel; }
    QAbstractItemView* View() const { return m_pView; }

private:
    ListModel* m_pModel = nullptr;
    QAbstractItemView* m_pView = nullptr;
};
