/*
 * Indexes every workstation address once, so each lookup is a hash find instead of a scan of all
 * rooms. The constructor walks rooms from 0 and workstations from 0, which is the order the first
 * seat is taken in.
 */
#include "model/AddressIndex.h"

#include "model/Cegep.h"

AddressIndex::AddressIndex(const CCegep& cegep)
{
    for (std::size_t r = 0; r < cegep.m_locaux.size(); ++r) {
        const auto ordis = cegep.m_locaux[r].Ordis();
        for (std::size_t i = 0; i < ordis.size(); ++i) {
            // try_emplace keeps the first seat found for an address.
            Entry& entry =
                m_entries.try_emplace(ordis[i].GetAddress(), Entry{{r, i}}).first->second;
            // An address held by rooms 2 and 5 gives 0b100100. All nine rooms fit in the 32 bits.
            entry.rooms |= 1U << r;
        }
    }
}

std::optional<AddressIndex::Seat> AddressIndex::FirstSeat(const std::string& address) const
{
    const auto it = m_entries.find(address);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second.first;
}

bool AddressIndex::IsInRoom(const std::string& address, int room) const
{
    if (room < 0 || room >= NB_LOCAUX)
        return false;
    const auto it = m_entries.find(address);
    return it != m_entries.end() && (it->second.rooms & (1U << room)) != 0;
}
