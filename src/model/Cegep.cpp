/*
 * Maps network addresses to the campus's rooms and workstations. FindSeat scans the rooms in order
 * and returns the first seat whose room reports the address. The name lookup and user placement
 * start from that seat, and the indexed LocateUser takes its seat from an AddressIndex instead.
 */
#include "model/Cegep.h"

#include "model/ComboBox.h"

bool CCegep::SetRoom(unsigned index, const CLocal& room)
{
    if (index >= m_locaux.size())
        return false;
    m_locaux[index].AssignAddresses(room);
    return true;
}

bool CCegep::IsInRoom(const std::string& address, int room) const
{
    if (room < 0 || room >= NB_LOCAUX)
        return false;
    // FindWorkstation returns -1 when the room lacks the address.
    return m_locaux[static_cast<std::size_t>(room)].FindWorkstation(address) != -1;
}

std::string CCegep::GetWorkstationName(const std::string& address) const
{
    const std::optional<Seat> seat = FindSeat(address);
    if (!seat)
        return {};
    return m_locaux[seat->room].WorkstationName(seat->ordi);
}

void CCegep::LocateUser(const std::string& address, CUser user)
{
    if (const std::optional<Seat> seat = FindSeat(address))
        At(*seat).m_user.Copy(user);
}

void CCegep::LocateUser(const AddressIndex& index, const std::string& address, const CUser& user)
{
    if (const std::optional<Seat> seat = index.FirstSeat(address))
        At(*seat).m_user.Copy(user);
}

void CCegep::FillRoomCombo(IComboBox& combo) const
{
    for (int k = 0; k < NB_LOCAUX; ++k)
        combo.InsertString(k, m_locaux[static_cast<std::size_t>(k)].m_strLocal);
}

std::optional<CCegep::Seat> CCegep::FindSeat(const std::string& address) const
{
    for (std::size_t r = 0; r < m_locaux.size(); ++r) {
        const int ordi = m_locaux[r].FindWorkstation(address);
        if (ordi != -1)
            return Seat{r, static_cast<std::size_t>(ordi)};
    }
    return std::nullopt;
}
