/*
 * Joins a workstation's network and host parts into one address, with the separator that the
 * network part implies.
 */
#include "model/Ordi.h"

COrdi::COrdi(const std::string& reseau, const std::string& hote)
    : m_strHote(hote), m_strReseau(reseau)
{
}

void COrdi::AssignAddress(const COrdi& other)
{
    m_strHote = other.m_strHote;
    m_strReseau = other.m_strReseau;
}

std::string COrdi::GetAddress() const
{
    const char separator = m_strReseau.find('.') != std::string::npos ? '.' : ':';
    return m_strReseau + separator + m_strHote;
}
