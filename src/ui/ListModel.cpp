#include "ListModel.h"

#include "ColorRef.h"
#include "Cp1252.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

ListModel::ListModel(std::vector<QString> headings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headings(std::move(headings))
{
}

void ListModel::SetLabelEditHandler(std::function<void(int, const std::string&)> handler)
{
    m_labelEdit = std::move(handler);
}

namespace {

QVariant Brush(std::uint32_t colorRef)
{
    if (colorRef == 0xFFFFFFFF)
        return {};
    return QBrush(ColorFromRef(colorRef));
}

} // namespace

void ListModel::SetColors(std::uint32_t text, std::uint32_t background)
{
    m_textColor = Brush(text);
    m_textBackground = Brush(background);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !Valid(index.row()))
        return {};
    const Row& row = At(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQt(row.cells[column]);
    case Qt::ForegroundRole:
        return m_textColor;
    case Qt::BackgroundRole:
        return m_textBackground;
    case Qt::DecorationRole:
        if (column == 0 && row.image >= 0 && row.image < static_cast<int>(m_icons.size()))
            return m_icons[static_cast<std::size_t>(row.image)];
        return {};
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(m_headings.size()))
        return {};
    return m_headings[static_cast<std::size_t>(section)];
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && m_labelEdit)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || !m_labelEdit)
        return false;
    m_labelEdit(index.row(), FromQt(value.toString()));
    return true;
}

int ListModel::Insert(int row, const std::string& label, int image, long data)
{
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    Row r;
    r.cells.resize(m_headings.size());
    r.cells[0] = label;
    r.image = image;
    r.data = data;
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(r));
    endInsertRows();
    return row;
}

void ListModel::SetRows(std::vector<Row> rows)
{
    for (Row& row : rows)
        row.cells.resize(m_headings.size());
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ListModel::Remove(int row)
{
    if (!Valid(row))
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListModel::SetText(int row, int column, const std::string& text)
{
    if (!Valid(row) || column < 0 || column >= columnCount())
        return;
    m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void ListModel::SetImage(int row, int image)
{
    if (!Valid(row))
        return;
    m_rows[static_cast<std::size_t>(row)].image = image;
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::DecorationRole});
}
