#pragma once

#include "ReportLines.h"

#include <string>

// A whole-organisation NLIST report as list.txt reads back in text mode: a
// header per group, half the users on IP, half on IPX, one in five without a
// given name.
inline std::string MakeReport(int users)
{
    using namespace listtxt;
    const char* groups[] = {"420", "140", "241", "243", "410", "582", "999", "PROFESSEURS"};
    std::string text;
    for (int i = 0; i < users; ++i) {
        if (i % (users / 8 + 1) == 0)
            text += Context(std::string(groups[i % 8]) + ".MONTVALOR");
        const std::string id = std::to_string(i);
        text += User("u" + id) + Nom(std::string("Fr\x82") + "chette" + id);
        if (i % 5 != 0)
            text += Prenom("H\x82l\x8Ane");
        text += Adresse();
        if (i % 2 == 0) {
            text += Ip("172.21." + std::to_string(i / 250 % 250) + "." + std::to_string(i % 250));
            text += "  Connexion : " + id + "\n";
        } else {
            text += Reseau("20523712") + Noeud("50047C" + std::to_string(100000 + i));
        }
        text += Blank();
    }
    text += "Fin de la liste.\n";
    return text;
}
