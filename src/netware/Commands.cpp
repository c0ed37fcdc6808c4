/*
 * Builds Command records for the NLIST and SEND utilities. Each record sets the program, its
 * output file, the arguments passed to the program one by one, and a display text that mirrors
 * those arguments with quotes and a redirection. The arguments and the text are built side by
 * side, so a change to one must be matched in the other.
 */
#include "netware/Commands.h"

namespace {

const std::string kNlist = "f:\\public\\nlist.exe";
const std::string kSendExe = "f:\\public\\send.exe";
// "Prénom" and "Adresse de réseau" with é as the Windows-1252 byte 0xE9.
const std::string kPrenom = "Pr\xE9nom";
const std::string kNomDeFamille = "Nom de famille";
const std::string kAdresse = "Adresse de r\xE9seau";
// The display form of the shared arguments, quoted because the attribute names contain blanks.
const std::string kAttributes =
    " user show \"" + kPrenom + "\" \"" + kNomDeFamille + "\" \"" + kAdresse + "\" /a ";

} // namespace

Command NlistCommand(const std::string& context)
{
    Command c;
    c.program = kNlist;
    c.outputFile = "list.txt";
    c.args = {"user", "show", kPrenom, kNomDeFamille, kAdresse, "/a"};
    // An empty context searches subcontexts with /s from ".montvalor" instead of listing a single
    // context.
    if (context.empty()) {
        c.args.insert(c.args.end(), {"/s", "/co", ".montvalor"});
        c.text = kNlist + kAttributes + " /s /co \".montvalor\" > list.txt";
    } else {
        c.args.insert(c.args.end(), {"/co", context});
        c.text = kNlist + kAttributes + "/co \"" + context + "\" > list.txt";
    }
    return c;
}

Command SendCommand(const std::string& message, const std::string& matricule,
                    const std::string& context)
{
    Command c;
    c.program = "send";
    c.outputFile = "log.txt";
    // The recipient is one argument made of a dot, the matricule and the context as given: "u123"
    // with ".lab" gives ".u123.lab".
    c.args = {message, "to", "." + matricule + context};
    // The message is quoted in the text only; the program receives it as one argument whatever it
    // contains.
    c.text = "send \"" + message + "\" to ." + matricule + context + " > log.txt";
    return c;
}

Command ReceptionCommand(bool accept)
{
    Command c;
    c.program = kSendExe;
    c.outputFile = "log.txt";
    c.args = {accept ? "/a" : "/a=n"};
    c.text = kSendExe + " " + c.args[0] + " > log.txt";
    return c;
}

Command ReceptionStateCommand()
{
    Command c;
    c.program = kSendExe;
    c.outputFile = "log.txt";
    c.args = {"/etat"};
    c.text = kSendExe + " /etat > log.txt";
    return c;
}
