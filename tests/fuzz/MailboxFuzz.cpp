// Mailbox files as a receiver reads them: whatever another account appended.
#include "FuzzCheck.h"
#include "directory/Mailbox.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Every message is one whole line of the bytes, in order, none overlapping,
    // and its places are those of the file read from `offset`.
    constexpr std::uint64_t offset = 4096;
    std::uint64_t previousEnd = offset;
    for (const MailboxMessage& message : ParseMailbox(bytes, offset)) {
        FUZZ_CHECK(message.start >= previousEnd && message.start < message.end);
        FUZZ_CHECK(message.end - offset <= bytes.size());
        FUZZ_CHECK(bytes[message.end - offset - 1] == '\n');
        const std::string_view line(bytes.data() + (message.start - offset),
                                    message.end - message.start - 1);
        FUZZ_CHECK(line.find('\n') == std::string_view::npos);
        FUZZ_CHECK(line.find(message.text) != std::string_view::npos);
        previousEnd = message.end;
    }

    // Any text, as `send` appends it, reads back as one message with its id,
    // its sender and the text on one line.
    const std::string id = "1765600000-9f3a0c1b2d4e5f60";
    const std::string line = FormatMailboxLine(id, "2026-12-12 19:26:32", "SMITHJ", bytes);
    const auto written = ParseMailbox(line, 0);
    FUZZ_CHECK(written.size() == 1);
    FUZZ_CHECK(written[0].id == id && written[0].sender == "SMITHJ");
    FUZZ_CHECK(written[0].text.size() == bytes.size());
    FUZZ_CHECK(written[0].text.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(written[0].end == line.size());
    return 0;
}
