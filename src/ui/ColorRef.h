#pragma once

#include <QColor>

#include <cstdint>

// Colour values keep red in bits 0-7, green in 8-15, blue in 16-23 and a
// marker byte in 24-31; Qt colours have no marker, so it is dropped one way
// and 0 the other.
QColor ColorFromRef(std::uint32_t cr);
std::uint32_t RefFromColor(const QColor& color);
