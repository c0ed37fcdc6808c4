// Stand-in for SEND over the simulated network or the LDAP directory named by
// VEILLARD_ANNUAIRE.
//   send <message> to .<matricule>.<context>   delivers into the mailbox
//   send /a   |   send /a=n                    switches $USERNAME's reception
//   send /etat                                 only tells $USERNAME's reception
// Answers in code page 850 with CR LF line ends; after a delivery the last
// line says the message "a été envoyé", and no other answer says so.
#include "directory/Directory.h"
#include "directory/DirectoryText.h"
#include "ldap/Annuaire.h"
#include "model/Environment.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// The longest message delivered, in bytes of UTF-8 as it is stored; the
// directory's schema holds the same bound.
constexpr std::size_t kMaxMessageBytes = 1024;

// ".jdoe.420.MONTVALOR" is jdoe in 420.MONTVALOR; a name without a container
// is taken in the sender's own ($CN).
std::pair<std::string, std::string> SplitRecipient(std::string_view target)
{
    if (target.starts_with('.'))
        target.remove_prefix(1);
    const auto dot = target.find('.');
    if (dot == std::string_view::npos)
        return {std::string(target), ProcessEnv("CN").value_or("")};
    return {std::string(target.substr(0, dot)), std::string(target.substr(dot + 1))};
}

std::vector<std::string> SendMessage(Directory& directory, const std::string& message,
                                     std::string_view target)
{
    const auto [matricule, context] = SplitRecipient(target);
    const std::string shown = SafeName("." + matricule + "." + context);
    const std::string head = "Destinataire : " + shown;
    const std::string refused = "Message non remis : ";
    const auto user = directory.FindUser(matricule, context);
    if (!user)
        return {head, refused + shown + " est inconnu dans l'annuaire."};
    if (user->addresses.empty())
        return {head, refused + SafeName(user->matricule) + " n'est pas connect\xE9."};
    if (!user->accepts)
        return {head, refused + SafeName(user->matricule) + " refuse les messages."};
    if (message.empty())
        return {head, refused + "le message est vide."};
    if (Cp1252ToUtf8(message).size() > kMaxMessageBytes)
        return {head,
                refused + "le message d\xE9passe " + std::to_string(kMaxMessageBytes) + " octets."};
    if (const Status sent = directory.Deliver(*user, ProcessEnv("USERNAME").value_or(""), message);
        !sent)
        return {head, refused + sent.Reason()};
    return {head, "Le message a \xE9t\xE9 envoy\xE9 \xE0 " + SafeName(user->matricule) + "."};
}

// The answer that tells a user's setting, the same after a switch and alone.
std::string ReceptionLine(const SimUser& user, bool accept)
{
    return std::string("R\xE9"
                       "ception des messages ") +
           (accept ? "activ\xE9"
                     "e"
                   : "d\xE9"
                     "sactiv\xE9"
                     "e") +
           " pour " + SafeName(user.matricule) + ".";
}

// The logon's own entry: $USERNAME, in the container $CN when one matches.
std::optional<SimUser> Logon(Directory& directory)
{
    return directory.FindLogon(ProcessEnv("USERNAME").value_or(""), ProcessEnv("CN").value_or(""));
}

std::string UnknownLogon(const char* what)
{
    return std::string("R\xE9"
                       "ception ") +
           what + " : utilisateur " + SafeName(ProcessEnv("USERNAME").value_or("")) + " inconnu.";
}

std::vector<std::string> SwitchReception(Directory& directory, bool accept)
{
    const auto user = Logon(directory);
    if (!user)
        return {UnknownLogon("inchang\xE9"
                             "e")};
    if (const Status set = directory.SetReception(*user, accept); !set)
        return {"R\xE9"
                "ception inchang\xE9"
                "e : " +
                set.Reason()};
    return {ReceptionLine(*user, accept)};
}

std::vector<std::string> ShowReception(Directory& directory)
{
    const auto user = Logon(directory);
    if (!user)
        return {UnknownLogon("inconnue")};
    return {ReceptionLine(*user, user->accepts)};
}

const std::vector<std::string> kUsage = {
    "Usage : send \"message\" to .utilisateur.contexte",
    "        send /a      accepter les messages",
    "        send /a=n    refuser les messages",
    "        send /etat   dire si les messages sont accept\xE9s",
};

} // namespace

int main(int argc, char** argv)
{
    annuaire::IgnoreBrokenPipes();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool reception =
        args.size() == 1 && (EqualNoCase(args[0], "/a") || EqualNoCase(args[0], "/a=n"));
    const bool state = args.size() == 1 && EqualNoCase(args[0], "/etat");
    const bool message = args.size() == 3 && EqualNoCase(args[1], "to");
    if (!reception && !state && !message) {
        PrintLines(kUsage);
        return 1;
    }
    const auto directory = OpenDirectory(!state);
    if (!directory) {
        PrintLines({directory.Reason()});
        return 1;
    }
    try {
        PrintLines(state       ? ShowReception(**directory)
                   : reception ? SwitchReception(**directory, EqualNoCase(args[0], "/a"))
                               : SendMessage(**directory, args[0], args[2]));
    } catch (const std::exception& e) {
        PrintLines({e.what()});
        return 1;
    }
    return 0;
}
