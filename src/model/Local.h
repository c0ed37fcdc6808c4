#pragma once

#include "model/Ordi.h"

#include <memory>
#include <span>
#include <string>

// One room: a name, a network part and workstations 0..m_nDernier inclusive.
class CLocal
{
public:
    CLocal();
    CLocal(const std::string& name, const std::string& network, unsigned last);
    CLocal(const CLocal&) = delete;
    CLocal& operator=(const CLocal&) = delete;

    // Takes the other room's names, network parts, size and hosts; positions,
    // marks and users start afresh.
    void AssignAddresses(const CLocal& other);

    // An empty network leaves the workstations' network parts as they are.
    void SetNameAndNetwork(const std::string& name, const std::string& network);
    // An index outside 0..m_nDernier is ignored.
    void SetWorkstation(int index, const std::string& host, int x, int y);
    // Lowest index whose address equals `address` exactly; -1 when none.
    int FindWorkstation(const std::string& address) const;
    // "WKS-<room>-<index, three digits>".
    std::string WorkstationName(int index) const;
    // Forgets the located users; marks, hosts and positions stay.
    void ClearUsers();

    std::span<COrdi> Ordis() { return {m_pOrdis.get(), m_nDernier + 1}; }
    std::span<const COrdi> Ordis() const { return {m_pOrdis.get(), m_nDernier + 1}; }

    unsigned m_nDernier = 0;
    std::unique_ptr<COrdi[]> m_pOrdis;
    std::string m_strLocal;
    std::string m_strReseau;
};
