/*
 * Formats journal entries with a right-aligned matricule, and reads or empties journal.log.
 */
#include "netware/Journal.h"

#include "netware/TextFile.h"
#include "netware/Utility.h"

namespace {

constexpr std::size_t kMatriculeWidth = 7;

} // namespace

std::string JournalLine(const LocalStamp& stamp, const std::string& matricule,
                        const std::string& message)
{
    // Built by concatenation: the message is never used as a format.
    std::string line = "[" + stamp.m_strDate + " " + stamp.m_strTime + "] <";
    // Example: a 5-character matricule such as AB123 gets 2 spaces before it, and one of 7 or more
    // characters gets none.
    if (matricule.size() < kMatriculeWidth)
        line.append(kMatriculeWidth - matricule.size(), ' ');
    line += matricule + ">: " + message + "\r\n";
    return line;
}

std::string LoadJournalText()
{
    return ReadLineText(kJournalFile);
}

bool ClearJournalFile()
{
    return TruncateFile(kJournalFile);
}
