#pragma once

#include "model/Cells.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Rows of a list view: byte texts per column, an image index and item data.
// Backs both lists of the main window; scales to tens of thousands of rows.
// Only the first `shownColumns` columns are the model's columns, seen by the
// view and by screen readers; the others hold data only. A row holds at
// most Cells::kCapacity columns: headings past them are dropped.
class ListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    ListModel(std::vector<QString> headings, int shownColumns, QObject* parent = nullptr);

    using Row = ListRow;

    // The image list, and what each image says about its row in words.
    void SetIcons(std::vector<QIcon> icons, std::vector<QString> meanings);
    // Columns holding a recipient's matricule and context: answers follow
    // the recipient when rows move.
    void SetRecipientColumns(int matricule, int contexte);
    // The utility's answer to the last message sent to the row's recipient;
    // shown with the row's state while its image says delivered or not
    // confirmed.
    void SetAnswer(int row, const std::string& answer);
    // Text colour and text background as 0x00BBGGRR; 0xFFFFFFFF = no colour.
    void SetColors(std::uint32_t text, std::uint32_t background);
    // Label edits are offered to this handler, which decides what is stored.
    void SetLabelEditHandler(std::function<void(int row, const std::string& text)> handler);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int Insert(int row, const std::string& label, int image, long data);
    // Replaces every row at once, with one reset of the views; missing cells
    // read as empty.
    void SetRows(std::vector<Row> rows);
    void Remove(int row);
    void Clear();
    bool Valid(int row) const { return row >= 0 && row < static_cast<int>(m_rows.size()); }
    // Every column, shown or not.
    int StoredColumns() const { return static_cast<int>(m_headings.size()); }
    const Row& At(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    void SetText(int row, int column, const std::string& text);
    void SetImage(int row, int image);

    // The row's state in words: its image's meaning and the last answer.
    QString RowState(int row) const;

private:
    std::string RecipientKey(const Row& row) const;

    std::vector<QString> m_headings;
    int m_nShown;
    std::vector<Row> m_rows;
    std::vector<QIcon> m_icons;
    std::vector<QString> m_meanings;
    int m_nColMatricule = -1;
    int m_nColContexte = -1;
    std::map<std::string, std::string> m_answers;
    QVariant m_textColor;
    QVariant m_textBackground;
    std::function<void(int, const std::string&)> m_labelEdit;
};
