/*
 * Packs and unpacks colour values by shifting one byte per channel, so 0x00FF0000 gives blue 255
 * and blue 255 packs back to it.
 */
#include "ui/ColorRef.h"

QColor ColorFromRef(std::uint32_t cr)
{
    return QColor(static_cast<int>(cr & 0xFFu), static_cast<int>((cr >> 8) & 0xFFu),
                  static_cast<int>((cr >> 16) & 0xFFu));
}

std::uint32_t RefFromColor(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}
