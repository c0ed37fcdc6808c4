/*
 * Answers the Directory calls from an LDAP server through one annuaire::Connection opened by the
 * constructor. Names arrive in Windows-1252 and are converted to UTF-8 before each search.
 */
#pragma once

#include "directory/Directory.h"
#include "ldap/Annuaire.h"

// The network as an LDAP directory holds it (data/ldap/README.md).
class LdapDirectory final : public Directory
{
public:
    // Connects and binds; annuaire::Error when it cannot.
    explicit LdapDirectory(const annuaire::Settings& settings);

    std::optional<std::string> FindContext(std::string_view context) override;
    void List(const std::string& base, bool subtree, bool activeOnly, ListSink& sink) override;
    std::optional<SimUser> FindUser(std::string_view matricule, std::string_view context) override;
    Status SetReception(const SimUser& user, bool accept) override;
    Status Deliver(const SimUser& to, std::string_view from,
                   std::string_view messageCp1252) override;

private:
    std::optional<SimUser> FindAnywhere(std::string_view matricule) override;
    // Shared by FindUser and FindAnywhere: returns the first entry under base whose leaf value
    // equals matricule, letter case aside.
    std::optional<SimUser> FindOne(const std::string& base, annuaire::Scope scope,
                                   std::string_view matricule);

    annuaire::Connection m_directory;
};
