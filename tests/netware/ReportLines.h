#pragma once

#include <string>

// Lines of an NLIST report in code page 850, values at the offsets the
// listing reads them from.
namespace report {

inline std::string Pad(std::string label, std::size_t offset)
{
    label.resize(offset, ' ');
    return label;
}

inline std::string Context(const std::string& v) { return "Contexte actuel : " + v + "\n"; }
inline std::string User(const std::string& v) { return Pad("Utilisateur:", 13) + v + "\n"; }
inline std::string Nom(const std::string& v) { return Pad("Nom de famille:", 17) + v + "\n"; }
inline std::string Prenom(const std::string& v) { return Pad("Pr\x82nom:", 9) + v + "\n"; }
inline std::string Ip(const std::string& v) { return Pad("  IP:", 14) + v + "\n"; }
inline std::string Reseau(const std::string& v) { return Pad("R\x82seau:", 10) + v + "\n"; }
inline std::string Noeud(const std::string& v) { return Pad("Noeud:", 9) + v + "\n"; }
inline std::string Adresse() { return "Adresse de r\x82seau:\n"; }
inline std::string Blank() { return "\n"; }

} // namespace report
