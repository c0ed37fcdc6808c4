#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <string>
#include <vector>

// Rows of a list view: byte texts per column, an image index and item data.
// Backs both lists of the main window; scales to tens of thousands of rows.
class ListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    ListModel(std::vector<QString> headings, QObject* parent = nullptr);

    struct Row
    {
        std::vector<std::string> cells;
        int image = 0;
        long data = 0;
    };

    void SetIcons(std::vector<QIcon> icons) { m_icons = std::move(icons); }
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
    const Row& At(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    void SetText(int row, int column, const std::string& text);
    void SetImage(int row, int image);

private:
    std::vector<QString> m_headings;
    std::vector<Row> m_rows;
    std::vector<QIcon> m_icons;
    QVariant m_textColor;
    QVariant m_textBackground;
    std::function<void(int, const std::string&)> m_labelEdit;
};
