#pragma once

#include "model/Cells.h"

#include <string>

class IListView;

// One logged-in user as the directory listing reports one connection.
class CUser
{
public:
    // Same as assignment; the campus stores its users' copies through it.
    void Copy(const CUser& other);
    void Clear();
    bool IsEmpty() const;

    // The texts of the record's row in the user list, column by column.
    Cells RowCells() const;
    // Writes the record as row `row` of a list with the user-list columns.
    void InsertInList(IListView& list, int row) const;
    // Reads row `row` back; the two name columns come back swapped on purpose:
    // callers build their display names from that order.
    void ReadFromList(const IListView& list, int row);

    int m_nImage = 2;
    std::string m_strMatricule;
    std::string m_strNom;
    std::string m_strPrenom;
    std::string m_strNode;
    std::string m_strContexte;
};

// Columns of the user list.
enum UserColumn : int {
    kColMatricule = 0,
    kColPrenom = 1,
    kColNom = 2,
    kColNode = 3,
    kColImage = 4,
    kColContexte = 5,
    kUserColumnCount = 6
};

// User-list icons.
enum UserImage : int {
    kImageDelivered = 0,
    kImageNotConfirmed = 1,
    kImageOther = 2,
    kImageSelf = 3,
    kImageOffline = 4
};
