#pragma once

#include <string>

// A whole-organisation NLIST report as list.txt holds it after text-mode
// reading: a header per group, half the users on IP, half on IPX, one in five
// without a given name.
inline std::string MakeReport(int users)
{
    const auto field = [](std::string label, std::size_t offset, const std::string& value) {
        label.resize(offset, ' ');
        return label + value + "\n";
    };
    const char* groups[] = {"420", "140", "241", "243", "410", "582", "999", "PROFESSEURS"};
    std::string text;
    for (int i = 0; i < users; ++i) {
        if (i % (users / 8 + 1) == 0)
            text += "Contexte actuel : " + std::string(groups[i % 8]) + ".MONTVALOR\n";
        const std::string id = std::to_string(i);
        text += field("Utilisateur:", 13, "u" + id);
        text += field("Nom de famille:", 17, std::string("Fr\x82") + "chette" + id);
        if (i % 5 != 0)
            text += field("Pr\x82nom:", 9, "H\x82l\x8Ane");
        text += "Adresse de r\x82seau:\n";
        if (i % 2 == 0) {
            text +=
                field("  IP:", 14,
                      "172.21." + std::to_string(i / 250 % 250) + "." + std::to_string(i % 250));
            text += "  Port: 524\n";
        } else {
            text += field("R\x82seau:", 10, "20523712");
            text += field("Noeud:", 9, "50047C" + std::to_string(100000 + i));
        }
        text += "\n";
    }
    text += "Fin de la liste.\n";
    return text;
}
