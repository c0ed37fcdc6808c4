#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one crossing between the program's Windows-1252 bytes and Qt's text.
// All 256 bytes map to Unicode and back without loss; the five bytes
// Windows-1252 leaves undefined map to the C1 control of the same number.
QString ToQt(std::string_view text);
// Characters outside Windows-1252 become '?'.
std::string FromQt(const QString& text);
