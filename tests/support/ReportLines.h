#pragma once

#include "netware/ReportFormat.h"

#include <string>

// Lines of an NLIST report as list.txt reads back in text mode: the report's
// own lines, each ending with a line feed.
namespace listtxt {

inline std::string Context(const std::string& v)
{
    return report::Context(v) + "\n";
}
inline std::string User(const std::string& v)
{
    return report::User(v) + "\n";
}
inline std::string Nom(const std::string& v)
{
    return report::Nom(v) + "\n";
}
inline std::string Prenom(const std::string& v)
{
    return report::Prenom(v) + "\n";
}
inline std::string Ip(const std::string& v)
{
    return report::Ip(v) + "\n";
}
inline std::string Reseau(const std::string& v)
{
    return report::Reseau(v) + "\n";
}
inline std::string Noeud(const std::string& v)
{
    return report::Noeud(v) + "\n";
}
inline std::string Adresse()
{
    return report::Adresse() + "\n";
}
inline std::string Blank()
{
    return "\n";
}

} // namespace listtxt
