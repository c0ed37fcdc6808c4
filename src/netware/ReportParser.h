#pragma once

#include "model/User.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Parses the NLIST report as read back from list.txt (text mode, code page
// 850) into one record per listed connection, in report order. Each record
// carries its address in m_strNode and the context it was listed under;
// `context` is the context in force before the report names one. The login of
// the current logon gets icon 3, every other user icon 2. Given and family
// names are converted to Windows-1252; matricule, context and address keep
// the report's bytes, because they go back to the utilities and the campus.
// `onConnection` receives each record as it is parsed.
void ParseReport(std::string_view report, const std::string& context, const std::string& login,
                 const std::function<void(const CUser&)>& onConnection);

// The same records, collected.
std::vector<CUser> ParseReport(std::string_view report, const std::string& context,
                               const std::string& login);
