#pragma once

#include <string>

// The logon the program runs in, as its environment describes it.
class CInfoPerso
{
public:
    explicit CInfoPerso(const std::string& strNom = {}, const std::string& strMatricule = {},
                        const std::string& strContexte = {}, const std::string& strOrdinateur = {},
                        const std::string& strStation = {}, const std::string& strRepertoire = {});

    void Set(const std::string& strNom, const std::string& strMatricule,
             const std::string& strContexte, const std::string& strOrdinateur,
             const std::string& strStation, const std::string& strRepertoire);
    // Reads FN, USERNAME, CN, COMPUTERNAME, STA and HOME; an unset variable
    // reads as empty, so an unset CN gives the context ".".
    void Load();

    std::string m_strNom;
    std::string m_strMatricule;
    std::string m_strContexte;
    std::string m_strOrdinateur;
    std::string m_strStation;
    std::string m_strRepertoire;
};
