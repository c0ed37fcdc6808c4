#include "User.h"

#include "ListView.h"
#include "Text.h"

#include <utility>

namespace {

// A cell passes through a 256-byte buffer: at most 255 characters.
constexpr std::size_t kCellMax = 255;

std::string Cell(const std::string& text)
{
    return text.size() > kCellMax ? text.substr(0, kCellMax) : text;
}

std::string TakeCell(std::string& text)
{
    if (text.size() > kCellMax)
        text.resize(kCellMax);
    return std::move(text);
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

std::vector<std::string> CUser::RowTexts() const
{
    std::vector<std::string> texts(kUserColumnCount);
    texts[kColMatricule] = Cell(m_strMatricule);
    texts[kColPrenom] = Cell(m_strPrenom);
    texts[kColNom] = Cell(m_strNom);
    texts[kColNode] = Cell(m_strNode);
    texts[kColImage] = std::to_string(m_nImage);
    texts[kColContexte] = Cell(m_strContexte);
    return texts;
}

std::vector<std::string> CUser::TakeRowTexts()
{
    std::vector<std::string> texts(kUserColumnCount);
    texts[kColMatricule] = TakeCell(m_strMatricule);
    texts[kColPrenom] = TakeCell(m_strPrenom);
    texts[kColNom] = TakeCell(m_strNom);
    texts[kColNode] = TakeCell(m_strNode);
    texts[kColImage] = std::to_string(m_nImage);
    texts[kColContexte] = TakeCell(m_strContexte);
    return texts;
}

void CUser::InsertInList(IListView& list, int row) const
{
    const std::vector<std::string> texts = RowTexts();
    const int index = list.InsertItem(row, texts[kColMatricule], m_nImage, row);
    for (int column = 1; column < kUserColumnCount; ++column)
        list.SetItemText(index, column, texts[static_cast<std::size_t>(column)]);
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
