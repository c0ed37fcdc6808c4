#pragma once

#include "ScopedEnv.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Sets the six logon variables for the life of the object (those not given are
// unset) and puts the previous values back.
class ScopedLogon final
{
public:
    ScopedLogon(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const char* name : {"FN", "USERNAME", "CN", "COMPUTERNAME", "STA", "HOME"}) {
            const char* value = nullptr;
            for (const auto& [key, given] : values)
                if (std::string_view(key) == name)
                    value = given;
            m_vars.push_back(std::make_unique<ScopedEnv>(name, value));
        }
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> m_vars;
};
