#pragma once

#include "ScopedEnv.h"
#include "TempDir.h"

#include <memory>
#include <string>

// A working folder with a small simulated network of its own and the logon of
// prof01, a teacher; the stand-in utilities run as separate programs.
class SmallNetwork
{
public:
    SmallNetwork();

    // Bytes of a user's mailbox ("" when nothing was delivered).
    std::string Mailbox(const std::string& matricule, const std::string& context) const;

    TempDir m_dir;
    ScopedEnv m_network;
    ScopedEnv m_user;
    ScopedEnv m_context;
    ScopedEnv m_name;
};
