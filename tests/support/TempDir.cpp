/*
 * Provides a scratch folder that is the current directory for a test's lifetime, plus whole-file
 * byte reading and writing.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

// m_previous is captured in the initializer, before the new folder becomes current, so the
// destructor can go back to it.
TempDir::TempDir() : m_previous(std::filesystem::current_path())
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "veillard-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
    std::filesystem::current_path(m_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The directory is changed back before the removal, so the folder being removed is never the
    // current one. The error_code overloads keep the destructor from throwing.
    std::filesystem::current_path(m_previous, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, and the iterator range is then empty, so the result
    // is an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
