#pragma once

#include "ScopedEnv.h"
#include "TempDir.h"

#include <filesystem>
#include <string>

// A small network folder in a temporary working folder, and the stand-in
// `send` run as the program runs it. prof01 and prof02 are teachers; ab001
// (Émilie Tremblay, .420.MONTVALOR) is logged in and accepts messages.
class MailNetwork
{
public:
    MailNetwork();

    // `send "message" to .<to>` as $USERNAME `from`; true when the answer says
    // it was delivered. The message is Windows-1252, as the program passes it.
    bool Send(const std::string& messageCp1252, const std::string& to = ".ab001.420.MONTVALOR",
              const char* from = "prof01");
    // `send /a` or `send /a=n` as the logon `matricule` of `context`.
    void SetReception(bool accept, const char* matricule = "ab001",
                      const char* context = "420.MONTVALOR");

    std::filesystem::path Dir() const { return m_dir.Path() / "net"; }
    // $XDG_STATE_HOME, where receivers note what they have shown.
    std::filesystem::path StateDir() const { return m_dir.Path() / "state"; }
    // ab001's mailbox file.
    std::filesystem::path Mailbox() const { return Dir() / "boites" / "ab001.420.montvalor.txt"; }

private:
    TempDir m_dir;
    ScopedEnv m_network;
    ScopedEnv m_public;
    ScopedEnv m_state;
};
