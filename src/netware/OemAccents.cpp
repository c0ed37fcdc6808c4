#include "OemAccents.h"

void OemToAnsiAccents(std::string& text, bool newlinesToBlanks)
{
    for (char& c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0x82: c = '\xE9'; break; // é
        case 0x85: c = '\xE0'; break; // à
        case 0x8A: c = '\xE8'; break; // è
        case 0x87: c = '\xE7'; break; // ç
        case '\n':
            if (newlinesToBlanks)
                c = ' ';
            break;
        default: break;
        }
    }
}
