/*
 * Copies a variable's value out of getenv; an unset variable gives nullopt.
 */
#include "model/Environment.h"

#include <cstdlib>

std::optional<std::string> ProcessEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
