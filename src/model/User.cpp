#include "User.h"

#include "ListView.h"
#include "Text.h"

namespace {

// A cell passes through a 256-byte buffer: at most 255 characters.
constexpr std::size_t kCellMax = 255;

std::string Cell(const std::string& text)
{
    return text.size() > kCellMax ? text.substr(0, kCellMax) : text;
}

} // namespace

void CUser::Copy(const CUser& other)
{
    *this = other;
}

void CUser::Clear()
{
    m_strMatricule.clear();
    m_strNom.clear();
    m_strPrenom.clear();
    m_strNode.clear();
    m_strContexte.clear();
    m_nImage = 2;
}

bool CUser::IsEmpty() const
{
    return m_strMatricule.empty() && m_strNode.empty() && m_strNom.empty() && m_strPrenom.empty();
}

void CUser::InsertInList(IListView& list, int row) const
{
    const int index = list.InsertItem(row, Cell(m_strMatricule), m_nImage, row);
    list.SetItemText(index, kColNom, Cell(m_strNom));
    list.SetItemText(index, kColPrenom, Cell(m_strPrenom));
    list.SetItemText(index, kColNode, Cell(m_strNode));
    list.SetItemText(index, kColImage, std::to_string(m_nImage));
    list.SetItemText(index, kColContexte, Cell(m_strContexte));
}

void CUser::ReadFromList(const IListView& list, int row)
{
    if (row < 0 || row >= list.GetItemCount())
        return;
    m_strMatricule = list.GetItemText(row, kColMatricule);
    m_strNom = list.GetItemText(row, kColPrenom);
    m_strPrenom = list.GetItemText(row, kColNom);
    m_strNode = list.GetItemText(row, kColNode);
    if (const std::optional<int> image = ParseDecimal(list.GetItemText(row, kColImage)))
        m_nImage = *image;
    m_strContexte = list.GetItemText(row, kColContexte);
}
