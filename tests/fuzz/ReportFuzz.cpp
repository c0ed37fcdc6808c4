// The listing report as NLIST leaves it in list.txt.
#include "FuzzCheck.h"
#include "netware/ReportParser.h"
#include "netware/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = FromTextMode(bytes);
    std::size_t count = 0;
    ParseReport(text, ".420.MONTVALOR", "jdoe", [&count](const CUser& user) {
        ++count;
        // Only a connection with an address is listed; its fields are cut
        // from single lines.
        FUZZ_CHECK(!user.m_strNode.empty());
        FUZZ_CHECK(user.m_strMatricule.find('\n') == std::string::npos);
        FUZZ_CHECK(user.m_nImage == 2 || user.m_nImage == 3);
    });
    FUZZ_CHECK(ParseReport(text, ".420.MONTVALOR", "jdoe").size() == count);
    return 0;
}
