/*
 * Table model for the two lists. Rows hold byte-string cells, an image index and item data, and
 * only the first m_nShown columns are exposed to views. Answers are stored apart from the rows,
 * keyed by recipient, so they stay with a recipient when rows are inserted or removed. RowState
 * joins the image's meaning with that answer and supplies both the tooltip and the accessible
 * description. Edits of column 0 go to a handler, which decides what is stored.
 */
#include "ui/ListModel.h"

#include "model/User.h"
#include "ui/ColorRef.h"
#include "ui/Cp1252.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

// For example, 12 headings with shownColumns 20 give m_nShown 12, which is then cut to the
// capacity if that is smaller.
ListModel::ListModel(std::vector<QString> headings, int shownColumns, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)),
      m_nShown(std::clamp(shownColumns, 1, static_cast<int>(m_headings.size())))
{
    if (m_headings.size() > Cells::kCapacity)
        m_headings.resize(Cells::kCapacity);
    m_nShown = std::min(m_nShown, StoredColumns());
}

void ListModel::SetIcons(std::vector<QIcon> icons, std::vector<QString> meanings)
{
    m_icons = std::move(icons);
    m_meanings = std::move(meanings);
}

void ListModel::SetRecipientColumns(int matricule, int contexte)
{
    m_nColMatricule = matricule;
    m_nColContexte = contexte;
}

std::string ListModel::RecipientKey(const Row& row) const
{
    // A negative column contributes an empty part to the key.
    auto cell = [&row](int column) {
        return column >= 0 ? row.cells[static_cast<std::size_t>(column)] : std::string_view();
    };
    std::string key(cell(m_nColMatricule));
    // The NUL separator keeps matricule "ab" with context "c" apart from "a" with "bc".
    key += '\0';
    key += cell(m_nColContexte);
    return key;
}

void ListModel::SetAnswer(int row, const std::string& answer)
{
    // Without a matricule column there is no key, so the answer is dropped.
    if (!Valid(row) || m_nColMatricule < 0)
        return;
    m_answers[RecipientKey(At(row))] = answer;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1),
                     {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

QString ListModel::RowState(int row) const
{
    if (!Valid(row))
        return {};
    const Row& r = At(row);
    QString state;
    // An image index outside the meanings gives an empty state.
    if (r.image >= 0 && r.image < static_cast<int>(m_meanings.size()))
        state = m_meanings[static_cast<std::size_t>(r.image)];
    // An answer belongs to the send result the image shows.
    if (r.image != kImageDelivered && r.image != kImageNotConfirmed)
        return state;
    const auto answer = m_answers.find(RecipientKey(r));
    if (answer == m_answers.end() || answer->second.empty())
        return state;
    // For example, "message envoyé : OK", with spaces trimmed from the answer.
    return state + QStringLiteral(" : ") + ToQt(answer->second).trimmed();
}

void ListModel::SetLabelEditHandler(std::function<void(int, const std::string&)> handler)
{
    m_labelEdit = std::move(handler);
}

namespace {

QVariant Brush(std::uint32_t colorRef)
{
    // An empty QVariant lets the view fall back to its own palette.
    if (colorRef == 0xFFFFFFFF)
        return {};
    return QBrush(ColorFromRef(colorRef));
}

} // namespace

void ListModel::SetColors(std::uint32_t text, std::uint32_t background)
{
    m_textColor = Brush(text);
    m_textBackground = Brush(background);
    // The check is needed because with no rows, rowCount() - 1 is -1 and the index would be
    // invalid.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nShown;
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
        // The icon appears only in the first column.
        if (column == 0 && row.image >= 0 && row.image < static_cast<int>(m_icons.size()))
            return m_icons[static_cast<std::size_t>(row.image)];
        return {};
    case Qt::ToolTipRole: {
        const QString state = RowState(index.row());
        // A null QVariant rather than an empty string means no tooltip box is shown.
        return state.isEmpty() ? QVariant() : QVariant(state);
    }
    case Qt::AccessibleDescriptionRole:
        return column == 0 ? RowState(index.row()) : QString();
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_nShown)
        return {};
    return m_headings[static_cast<std::size_t>(section)];
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the first column is editable, and only while a handler is set.
    if (index.isValid() && index.column() == 0 && m_labelEdit)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || !m_labelEdit)
        return false;
    // This returns true even though nothing is stored here; the shown text changes only if the
    // handler stores it.
    m_labelEdit(index.row(), FromQt(value.toString()));
    return true;
}

int ListModel::Insert(int row, const std::string& label, int image, long data)
{
    // Out-of-range positions are pinned to the ends: -5 becomes 0, and 99 in a 3-row model becomes
    // 3. The position actually used is returned.
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    Row r;
    // Only the label cell is filled; the other cells read as empty.
    r.cells.Append(label);
    r.image = image;
    r.data = data;
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(r));
    endInsertRows();
    return row;
}

void ListModel::SetRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_answers.clear(); // rows of a new listing have no answer yet
    endResetModel();
}

void ListModel::Remove(int row)
{
    if (!Valid(row))
        return;
    // Answers are kept here: they are keyed by recipient, so they return if that recipient's row
    // comes back.
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_answers.clear();
    endResetModel();
}

void ListModel::SetText(int row, int column, const std::string& text)
{
    // Hidden data columns can be set as well; only shown columns notify the view of a display
    // change.
    if (!Valid(row) || column < 0 || column >= StoredColumns())
        return;
    m_rows[static_cast<std::size_t>(row)].cells.Set(static_cast<std::size_t>(column), text);
    if (column < m_nShown)
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    // A new recipient may bring another answer with it.
    if (!m_answers.empty() && (column == m_nColMatricule || column == m_nColContexte))
        emit dataChanged(index(row, 0), index(row, m_nShown - 1),
                         {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void ListModel::SetImage(int row, int image)
{
    if (!Valid(row))
        return;
    m_rows[static_cast<std::size_t>(row)].image = image;
    // A new image can change the icon, the meaning and whether the answer is shown.
    emit dataChanged(index(row, 0), index(row, m_nShown - 1),
                     {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}
