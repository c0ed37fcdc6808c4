#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The texts of one list row, column by column, kept end to end in one
// string: a row costs one allocation however many columns it has, and none
// when its texts are short. Holds up to kCapacity cells; a cell never set
// reads as empty.
class Cells
{
public:
    static constexpr std::size_t kCapacity = 8;

    Cells() = default;
    Cells(std::initializer_list<std::string_view> texts) : Cells(std::span(texts)) {}
    // The texts in order, written at once; those past the capacity dropped.
    explicit Cells(std::span<const std::string_view> texts);

    // Cells set so far, the empty ones before the last included.
    std::size_t size() const { return m_count; }
    std::string_view operator[](std::size_t column) const;
    // Adds a cell after the last; ignored once the row is full.
    void Append(std::string_view text);
    // Replaces a cell, adding empty ones before it as needed; ignored past
    // the capacity.
    void Set(std::size_t column, std::string_view text);

private:
    std::size_t Begin(std::size_t column) const { return column == 0 ? 0 : m_ends[column - 1]; }

    std::string m_bytes;
    std::array<std::uint32_t, kCapacity> m_ends{};
    std::uint8_t m_count = 0;
};

// One row of a list: its texts, its image and its item data.
struct ListRow
{
    Cells cells;
    int image = 0;
    long data = 0;
};
