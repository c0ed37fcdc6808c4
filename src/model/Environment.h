#pragma once

#include <optional>
#include <string>

// One variable of the process's environment, as its bytes; nullopt when it
// is not set.
std::optional<std::string> ProcessEnv(const char* name);
