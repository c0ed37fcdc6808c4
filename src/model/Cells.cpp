#include "Cells.h"

Cells::Cells(std::initializer_list<std::string_view> texts)
{
    std::size_t bytes = 0;
    for (std::string_view text : texts)
        bytes += text.size();
    Reserve(bytes);
    for (std::string_view text : texts)
        Append(text);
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
    for (std::size_t k = column; k < m_count; ++k)
        m_ends[k] = static_cast<std::uint32_t>(m_ends[k] - oldSize + text.size());
}
