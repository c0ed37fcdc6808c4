#include "InfoPerso.h"

#include "Cp1252.h"

#include <QtGlobal>

namespace {

// The environment is in the locale's encoding (UTF-8 here); the program's
// text is Windows-1252.
std::string Env(const char* name)
{
    return FromQt(qEnvironmentVariable(name));
}

} // namespace

CInfoPerso::CInfoPerso(const std::string& strNom, const std::string& strMatricule,
                       const std::string& strContexte, const std::string& strOrdinateur,
                       const std::string& strStation, const std::string& strRepertoire)
{
    Set(strNom, strMatricule, strContexte, strOrdinateur, strStation, strRepertoire);
}

void CInfoPerso::Set(const std::string& strNom, const std::string& strMatricule,
                     const std::string& strContexte, const std::string& strOrdinateur,
                     const std::string& strStation, const std::string& strRepertoire)
{
    m_strNom = strNom;
    m_strMatricule = strMatricule;
    m_strContexte = strContexte;
    m_strOrdinateur = strOrdinateur;
    m_strStation = strStation;
    m_strRepertoire = strRepertoire;
}

void CInfoPerso::Load()
{
    m_strNom = Env("FN");
    m_strMatricule = Env("USERNAME");
    m_strContexte = "." + Env("CN");
    m_strOrdinateur = Env("COMPUTERNAME");
    m_strStation = Env("STA");
    m_strRepertoire = Env("HOME");
}
