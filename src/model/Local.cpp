/*
 * A room owns an array of m_nDernier + 1 workstations, sized by the constructor. SetNameAndNetwork
 * pushes the room's network part into each workstation. AssignAddresses rebuilds the array at the
 * other room's size and copies only addresses, so the new workstations keep default positions,
 * marks and users. Lookups and naming walk the array by index.
 */
#include "model/Local.h"

CLocal::CLocal() : CLocal({}, {}, 0) {}

CLocal::CLocal(const std::string& name, const std::string& network, unsigned last)
    : m_nDernier(last), m_pOrdis(std::make_unique<COrdi[]>(std::size_t{last} + 1))
{
    SetNameAndNetwork(name, network);
}

void CLocal::AssignAddresses(const CLocal& other)
{
    // Assigning a room to itself would free the source's workstations before
    // copying them.
    if (this == &other)
        return;
    m_strReseau = other.m_strReseau;
    m_strLocal = other.m_strLocal;
    m_nDernier = other.m_nDernier;
    // A fresh array: the old workstations are destroyed, not overwritten, which is why positions
    // and users start afresh.
    m_pOrdis = std::make_unique<COrdi[]>(std::size_t{m_nDernier} + 1);
    for (unsigned i = 0; i <= m_nDernier; ++i)
        m_pOrdis[i].AssignAddress(other.m_pOrdis[i]);
}

void CLocal::SetNameAndNetwork(const std::string& name, const std::string& network)
{
    m_strLocal = name;
    m_strReseau = network;
    if (network.empty())
        return;
    for (COrdi& ordi : Ordis())
        ordi.m_strReseau = network;
}

void CLocal::SetWorkstation(int index, const std::string& host, int x, int y)
{
    // Negatives are rejected first, so the unsigned cast cannot turn one into a large index.
    if (index < 0 || static_cast<unsigned>(index) > m_nDernier)
        return;
    COrdi& ordi = m_pOrdis[static_cast<std::size_t>(index)];
    ordi.m_strHote = host;
    ordi.m_ptPlan = {x, y};
}

int CLocal::FindWorkstation(const std::string& address) const
{
    const std::span<const COrdi> ordis = Ordis();
    for (std::size_t i = 0; i < ordis.size(); ++i) {
        if (ordis[i].GetAddress() == address)
            return static_cast<int>(i);
    }
    return -1;
}

void CLocal::ClearUsers()
{
    for (COrdi& ordi : Ordis())
        ordi.m_user.Clear();
}

std::string CLocal::WorkstationName(int index) const
{
    std::string number = std::to_string(index);
    // Pads to three digits: 7 gives "007" and 42 gives "042", while 1234 stays "1234".
    if (number.size() < 3)
        number.insert(0, 3 - number.size(), '0');
    return "WKS-" + m_strLocal + "-" + number;
}
