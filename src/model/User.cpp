/*
 * Converts a user record to and from a row of a list view with the user-list columns. RowCells
 * gathers the column texts, each cut to kCellMax bytes, with the image number printed in decimal.
 * InsertInList writes those texts through an IListView, and ReadFromList reads them back, parsing
 * the image column with ParseDecimal.
 */
#include "model/User.h"

#include "model/ListView.h"
#include "model/Text.h"

#include <charconv>

namespace {

// A cell passes through a 256-byte buffer: at most 255 characters.
constexpr std::size_t kCellMax = 255;

std::string_view Cell(const std::string& text)
{
    // substr with a count past the end stops at the end, so shorter texts pass whole.
    return std::string_view(text).substr(0, kCellMax);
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
    // 2 is kImageOther, the icon that a cleared record shows.
    m_nImage = 2;
}

bool CUser::IsEmpty() const
{
    return m_strMatricule.empty() && m_strNode.empty() && m_strNom.empty() && m_strPrenom.empty();
}

Cells CUser::RowCells() const
{
    char image[16];
    // 16 bytes hold any int in decimal, so to_chars cannot run out of room.
    const auto printed = std::to_chars(image, image + sizeof image, m_nImage);
    const std::string_view texts[kUserColumnCount] = {
        Cell(m_strMatricule),
        Cell(m_strPrenom),
        Cell(m_strNom),
        Cell(m_strNode),
        std::string_view(image, static_cast<std::size_t>(printed.ptr - image)),
        Cell(m_strContexte)};
    return Cells(texts);
}

void CUser::InsertInList(IListView& list, int row) const
{
    const Cells cells = RowCells();
    // The requested row index, not the index returned, becomes the item's data.
    const int index = list.InsertItem(row, std::string(cells[kColMatricule]), m_nImage, row);
    for (int column = 1; column < kUserColumnCount; ++column)
        list.SetItemText(index, column, std::string(cells[static_cast<std::size_t>(column)]));
}

void CUser::ReadFromList(const IListView& list, int row)
{
    if (row < 0 || row >= list.GetItemCount())
        return;
    m_strMatricule = list.GetItemText(row, kColMatricule);
    // Nom and Prenom are read from each other's columns, the swap the header describes.
    m_strNom = list.GetItemText(row, kColPrenom);
    m_strPrenom = list.GetItemText(row, kColNom);
    m_strNode = list.GetItemText(row, kColNode);
    // An image cell that holds no number leaves m_nImage as it was.
    if (const std::optional<int> image = ParseDecimal(list.GetItemText(row, kColImage)))
        m_nImage = *image;
    m_strContexte = list.GetItemText(row, kColContexte);
}
