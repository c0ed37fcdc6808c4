#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The NLIST report's lines as the listing reads them, in code page 850 (é is
// 0x82): the marker that names each line and the offset from the start of
// the line at which its value begins. The listing parses with these; the
// stand-in utility, the tests and the benchmarks write their reports with the
// writers below, so every report follows the one layout.
namespace report {

inline constexpr std::string_view kContexte = "Contexte actuel : ";
inline constexpr std::string_view kUtilisateur = "Utilisateur:";
inline constexpr std::string_view kPrenom = "Pr\x82nom:";
inline constexpr std::string_view kIp = "IP:";
inline constexpr std::string_view kReseau = "R\x82seau:";

inline constexpr std::size_t kContexteValue = 18;
inline constexpr std::size_t kMatriculeValue = 13;
// The line after the user line is always the family name, whatever it says.
inline constexpr std::size_t kNomValue = 17;
inline constexpr std::size_t kPrenomValue = 9;
inline constexpr std::size_t kIpValue = 14;
inline constexpr std::size_t kReseauValue = 10;
// The line after a network line is its node, whatever it says.
inline constexpr std::size_t kNoeudValue = 9;

// One line each, without its line end; values are code page 850 bytes and are
// written as given.
std::string Context(std::string_view value);
std::string User(std::string_view matricule);
std::string Nom(std::string_view nom);
std::string Prenom(std::string_view prenom);
// The line with no marker between a user's names and addresses.
std::string Adresse();
std::string Ip(std::string_view address);
std::string Reseau(std::string_view network);
std::string Noeud(std::string_view node);

} // namespace report
