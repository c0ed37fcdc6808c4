// veillard-recepteur [.matricule.contexte]: shows the messages delivered to
// the logged-in user, or to the user named, in a small window above the
// others. The logon is the program's: $USERNAME in the container $CN, the
// demo teacher on the demo network. With $VEILLARD_ANNUAIRE set the messages
// are read from that LDAP directory, else from the network folder; over the
// directory it also keeps the logon's session live while it runs.
#include "directory/Directory.h"
#include "directory/DirectoryText.h"
#include "ldap/Annuaire.h"
#include "netware/Logon.h"
#include "netware/WorkingFileLock.h"
#include "recepteur/FolderMailboxSource.h"
#include "recepteur/InstanceLock.h"
#include "recepteur/LdapMailboxSource.h"
#include "recepteur/MessageWindow.h"
#include "recepteur/Receiver.h"
#include "recepteur/SessionKeeper.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Warn(const std::string& messageCp1252)
{
    std::fprintf(stderr, "veillard-recepteur : %s\n", Cp1252ToUtf8(messageCp1252).c_str());
}

struct Recipient
{
    std::string matricule;
    std::string context; // without the leading dot
    bool named = false;  // given on the command line rather than the logon's
};

// The user named on the command line (".prof02.PROFESSEURS.MONTVALOR", as
// send names a recipient; a bare matricule is in $CN), else the logon.
Recipient FindRecipient(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {ProcessEnv("USERNAME").value_or(""), ProcessEnv("CN").value_or(""), false};
    std::string name = arguments.front().toStdString();
    if (name.starts_with('.'))
        name.erase(0, 1);
    const auto dot = name.find('.');
    if (dot == std::string::npos)
        return {name, ProcessEnv("CN").value_or(""), true};
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

// The source over the network folder, and the name of its mailbox; nullptr
// with a message printed when there is none.
std::unique_ptr<MailboxSource> FolderSource(const Recipient& recipient, std::string& mailboxName)
{
    std::string error;
    const auto dir = FindNetworkDir(error);
    if (!dir) {
        Warn(error);
        return nullptr;
    }
    const auto network = Network::Load(*dir);
    const auto users = FolderDirectory::Open(*dir, nullptr);
    if (!network || !users) {
        Warn(network ? users.Reason() : network.Reason());
        return nullptr;
    }
    const auto user = recipient.named ? (*users)->FindUser(recipient.matricule, recipient.context)
                                      : (*users)->FindLogon(recipient.matricule, recipient.context);
    if (!user) {
        Warn("utilisateur " + SafeName(recipient.matricule) + " inconnu dans l'annuaire.");
        return nullptr;
    }
    mailboxName = network->MailboxPath(*user).stem().string();
    return std::make_unique<FolderMailboxSource>(*network, *user);
}

std::unique_ptr<MailboxSource> DirectorySource(const annuaire::Settings& settings,
                                               const Recipient& recipient, std::string& mailboxName)
{
    if (recipient.matricule.empty() || recipient.context.empty()) {
        Warn("utilisateur ou contexte inconnu : d\xE9"
             "finir USERNAME et CN.");
        return nullptr;
    }
    mailboxName = LowerAscii(SafeName(recipient.matricule + "." + recipient.context));
    return std::make_unique<LdapMailboxSource>(settings, recipient.matricule, recipient.context);
}

// One lock per mailbox in the session's runtime folder.
std::string LockPath(const std::string& mailboxName)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return (std::filesystem::path(runtime.toStdString()) /
            ("veillard-recepteur-" + mailboxName + ".lock"))
        .string();
}

} // namespace

int main(int argc, char** argv)
{
    annuaire::IgnoreBrokenPipes();
    ApplyLogon();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("veillard-recepteur"));
    app.setDesktopFileName(QStringLiteral("veillard-recepteur"));
    // Closing a message leaves the receiver waiting for the next one.
    app.setQuitOnLastWindowClosed(false);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Affiche les messages envoyés à l'utilisateur connecté, ou à celui nommé."));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("destinataire"),
                                  QStringLiteral("Un autre utilisateur : .matricule.contexte"),
                                  QStringLiteral("[.matricule.contexte]"));
    options.process(app);

    const Recipient recipient = FindRecipient(options.positionalArguments());
    const auto directory = annuaire::Settings::FromEnvironment();
    std::string mailboxName;
    const std::unique_ptr<MailboxSource> source =
        directory ? DirectorySource(*directory, recipient, mailboxName)
                  : FolderSource(recipient, mailboxName);
    if (!source)
        return 1;
    const InstanceLock lock(LockPath(mailboxName));
    if (lock.HeldElsewhere()) {
        Warn("d\xE9j\xE0 en marche pour " + mailboxName + ".");
        return 0;
    }
    MessageWindow window;
    Receiver receiver(*source, window);
    receiver.Refresh();
    // The logon's session stays listed while its receiver runs.
    std::unique_ptr<SessionKeeper> keeper;
    if (directory && !recipient.named)
        keeper =
            std::make_unique<SessionKeeper>(*directory, recipient.matricule, recipient.context);
    return app.exec();
}
