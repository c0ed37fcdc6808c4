/*
 * Keeps a row's cell texts back to back in one string, with m_ends holding each cell's end offset,
 * so a cell begins where the previous one ends. The constructor sizes the string once, Append
 * grows it at the end, and Set splices in place and shifts every later end by the change in size.
 */
#include "model/Cells.h"

#include <algorithm>
#include <cstring>

Cells::Cells(std::span<const std::string_view> texts)
{
    // Texts past kCapacity are dropped here, which keeps the m_ends writes below in bounds.
    texts = texts.first(std::min(texts.size(), kCapacity));
    std::size_t bytes = 0;
    for (std::string_view text : texts)
        bytes += text.size();
    m_bytes.resize(bytes);
    std::size_t end = 0;
    for (std::string_view text : texts) {
        // An empty view's data() may be null, which memcpy must not receive.
        if (!text.empty())
            std::memcpy(m_bytes.data() + end, text.data(), text.size());
        end += text.size();
        m_ends[m_count++] = static_cast<std::uint32_t>(end);
    }
}

std::string_view Cells::operator[](std::size_t column) const
{
    if (column >= m_count)
        return {};
    return std::string_view(m_bytes).substr(Begin(column), m_ends[column] - Begin(column));
}

void Cells::Append(std::string_view text)
{
    if (m_count == kCapacity)
        return;
    m_bytes.append(text);
    m_ends[m_count++] = static_cast<std::uint32_t>(m_bytes.size());
}

void Cells::Set(std::size_t column, std::string_view text)
{
    if (column >= kCapacity)
        return;
    while (m_count <= column)
        Append({});
    const std::size_t begin = Begin(column);
    const std::size_t oldSize = m_ends[column] - begin;
    m_bytes.replace(begin, oldSize, text);
    // Ends {3,5,9} with Set(1,"abcd") replace 2 bytes by 4, so the ends from column 1 on grow by 2
    // and become {3,7,11}.
    for (std::size_t k = column; k < m_count; ++k)
        m_ends[k] = static_cast<std::uint32_t>(m_ends[k] - oldSize + text.size());
}
