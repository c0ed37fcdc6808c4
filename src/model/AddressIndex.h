#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

class CCegep;

// The campus lookups of one listing, for many addresses in a row: for each
// workstation address, its first seat in scan order (room 0 to 8, workstation
// 0 upwards) and the rooms that hold it. Built from the rooms as they are;
// build a new one after their addresses change.
class AddressIndex
{
public:
    struct Seat
    {
        std::size_t room;
        std::size_t ordi;
    };

    explicit AddressIndex(const CCegep& cegep);

    // Where CCegep::LocateUser stores a user with this address.
    std::optional<Seat> FirstSeat(const std::string& address) const;
    // Same answer as CCegep::IsInRoom.
    bool IsInRoom(const std::string& address, int room) const;

private:
    struct Entry
    {
        Seat first;
        std::uint32_t rooms = 0; // bit r set when room r holds the address
    };

    std::unordered_map<std::string, Entry> m_entries;
};
