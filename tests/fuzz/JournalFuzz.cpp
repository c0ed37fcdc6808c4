// journal.log (and the utilities' answers in log.txt) read line by line.
#include "FuzzCheck.h"
#include "netware/TextFile.h"
#include "netware/Utility.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = FromTextMode(bytes);
    std::string joined;
    for (const std::string& piece : LinePieces(bytes)) {
        // A read takes up to a line feed, or as many characters as it may.
        FUZZ_CHECK(!piece.empty() && piece.size() <= kLineReadMax);
        FUZZ_CHECK(piece.back() == '\n' || piece.size() == kLineReadMax);
        FUZZ_CHECK(piece.find('\n') == piece.size() - 1 || piece.find('\n') == std::string::npos);
        joined += piece;
    }
    // Nothing is lost or made up before the last line read.
    FUZZ_CHECK(text.compare(0, joined.size(), joined) == 0);
    FUZZ_CHECK(LineText(bytes) == joined);
    return 0;
}
