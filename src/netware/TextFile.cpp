#include "TextFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

std::string ToTextMode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string FromTextMode(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

std::optional<std::string> ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromTextMode(bytes);
}

std::vector<std::string> ReadPieces(std::string_view text, std::size_t maxChars)
{
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t len = 0;
        while (len < maxChars && pos + len < text.size()) {
            ++len;
            if (text[pos + len - 1] == '\n')
                break;
        }
        const bool endsLine = text[pos + len - 1] == '\n';
        // A short read without a line feed has met the end of the file.
        if (!endsLine && len < maxChars)
            break;
        pieces.emplace_back(text.substr(pos, len));
        pos += len;
    }
    return pieces;
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text)
{
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    const std::string bytes = ToTextMode(text);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(::fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool TruncateFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

TextAppender::TextAppender(const std::string& path)
    : m_file(std::fopen(path.c_str(), "ab"))
{
}

bool TextAppender::Write(std::string_view text)
{
    if (!m_file)
        return false;
    const std::string bytes = ToTextMode(text);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) == bytes.size();
    return std::fflush(m_file.get()) == 0 && ok;
}
