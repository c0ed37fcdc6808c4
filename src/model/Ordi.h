#pragma once

#include "model/User.h"

#include <string>

// Centre of a workstation's square on the floor plan, in pixels; (0,0) = not placed.
struct CPoint
{
    int x = 0;
    int y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
};

// One workstation: its address in two parts, its place on the plan, a highlight mark
// and the user last located there.
class COrdi
{
public:
    COrdi() = default;
    COrdi(const std::string& reseau, const std::string& hote);
    // Workstations live in their room's array and are never copied whole.
    COrdi(const COrdi&) = delete;
    COrdi& operator=(const COrdi&) = delete;

    // Takes the other workstation's address only: position, mark and user stay.
    void AssignAddress(const COrdi& other);

    // "net.host" when the network part is an IP prefix (has a dot), else "net:host" (IPX).
    std::string GetAddress() const;

    bool m_bMarque = false;
    std::string m_strHote;
    std::string m_strReseau;
    CPoint m_ptPlan;
    CUser m_user;
};
