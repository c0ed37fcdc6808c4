/*
 * Holds the six fields of a logon, set either from given strings or from environment variables by
 * Load. Each value read from the environment is decoded from the locale's 8-bit encoding and
 * re-encoded as Windows-1252 bytes.
 */
#include "ui/InfoPerso.h"

#include "model/Environment.h"
#include "ui/Cp1252.h"

#include <QtGlobal>

namespace {

// The environment is in the locale's encoding (UTF-8 here); the program's
// text is Windows-1252.
std::string EnvCp1252(const char* name)
{
    // value_or("") turns an unset variable into an empty string.
    return FromQt(QString::fromLocal8Bit(ProcessEnv(name).value_or("")));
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
    m_strNom = EnvCp1252("FN");
    m_strMatricule = EnvCp1252("USERNAME");
    // The context always gets a leading dot: a CN of "X" gives ".X".
    m_strContexte = "." + EnvCp1252("CN");
    m_strOrdinateur = EnvCp1252("COMPUTERNAME");
    m_strStation = EnvCp1252("STA");
    m_strRepertoire = EnvCp1252("HOME");
}
