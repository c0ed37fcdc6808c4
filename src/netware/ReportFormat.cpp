/*
 * Writes NLIST report lines by padding each label to the offset where the parser expects that
 * line's value.
 */
#include "netware/ReportFormat.h"

namespace report {

namespace {

// `label` padded with blanks to `offset`, then the value.
std::string Line(std::string_view label, std::size_t offset, std::string_view value)
{
    std::string line(label);
    // resize pads with blanks, or cuts a label longer than the offset. Example: "Utilisateur:" is
    // 12 bytes, so padding to 13 leaves one blank before the matricule.
    line.resize(offset, ' ');
    return line.append(value);
}

} // namespace

std::string Context(std::string_view value)
{
    return Line(kContexte, kContexteValue, value);
}

std::string User(std::string_view matricule)
{
    return Line(kUtilisateur, kMatriculeValue, matricule);
}

std::string Nom(std::string_view nom)
{
    // The family-name label has no marker constant; the parser takes this line by its position,
    // right after the user line.
    return Line("Nom de famille:", kNomValue, nom);
}

std::string Prenom(std::string_view prenom)
{
    return Line(kPrenom, kPrenomValue, prenom);
}

std::string Adresse()
{
    return "Adresse de r\x82seau :";
}

std::string Ip(std::string_view address)
{
    return Line("  Adresse IP:", kIpValue, address);
}

std::string Reseau(std::string_view network)
{
    return Line("  R\x82seau:", kReseauValue, network);
}

std::string Noeud(std::string_view node)
{
    return Line("  Noeud:", kNoeudValue, node);
}

} // namespace report
