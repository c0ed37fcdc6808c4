#pragma once

#include "model/AddressIndex.h"
#include "model/Local.h"

#include <array>
#include <optional>
#include <string>

class IComboBox;

constexpr int NB_LOCAUX = 9;

// The campus: nine rooms, and the lookups from a user's network address to a workstation.
// Every lookup scans room 0 to 8 and, in each room, workstation 0 upwards; the first match wins.
class CCegep
{
public:
    // Nine default rooms: empty names and networks, one unidentified workstation each.
    CCegep() = default;

    // False, with nothing changed, when `index` is not a room index.
    bool SetRoom(unsigned index, const CLocal& room);
    // False for a room index outside 0..8.
    bool IsInRoom(const std::string& address, int room) const;
    // "WKS-<room>-<index, three digits>", or empty when no workstation has the address.
    std::string GetWorkstationName(const std::string& address) const;
    // Stores a copy of `user` at the first workstation with the address, if any.
    void LocateUser(const std::string& address, CUser user);
    // The same, found through an index built from these rooms.
    void LocateUser(const AddressIndex& index, const std::string& address, const CUser& user);
    // Inserts room k's name at position k, so a combo index is a room index.
    void FillRoomCombo(IComboBox& combo) const;

    std::array<CLocal, NB_LOCAUX> m_locaux;

private:
    using Seat = AddressIndex::Seat;
    std::optional<Seat> FindSeat(const std::string& address) const;
    COrdi& At(const Seat& seat) { return m_locaux[seat.room].Ordis()[seat.ordi]; }
};
