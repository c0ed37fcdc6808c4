/*
 * Maps each byte to one QChar and each QChar to one byte through the code-page tables, so both
 * outputs have the input's length and the reserves are exact.
 */
#include "ui/Cp1252.h"

#include "netware/CodePages.h"

QString ToQt(std::string_view text)
{
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        out.append(QChar(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string FromQt(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar qc : text)
        out += UnicodeToCp1252(qc.unicode());
    return out;
}
