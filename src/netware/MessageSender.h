#pragma once

#include "netware/Clock.h"
#include "netware/Command.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IListView;

// The message field holds at most this many characters.
inline constexpr int kMessageMaxChars = 80;

// What the window shows after "Envoyer".
struct SendOutcome
{
    // False when nothing was sent: the message was empty (nothing to show), or
    // another copy of the program kept the folder (the status says so).
    bool m_bClearMessage = false;
    // The journal panel is shown: scroll it to its last line.
    bool m_bScrollJournal = false;
    // The new status line; none when no row was selected (the status keeps its text).
    std::optional<std::string> m_strStatus;
    // False when an entry could not be written to journal.log.
    bool m_bJournalWritten = true;
    // Each marked row with the answer line that decided its mark.
    std::vector<std::pair<int, std::string>> m_answers;
};

// Sends a message to the selected rows of the user list or of the favourites
// list, one `send` run per recipient, marks each row delivered or not
// confirmed and records every attempt in journal.log. A run that gives no
// answer (stopped after the time limit, no log.txt) leaves its row not
// confirmed and says why in the status line.
class MessageSender final
{
public:
    // Called after each run with the status line to show meanwhile.
    using Progress = std::function<void(const std::string& status)>;

    MessageSender(ICommandRunner& runner, const IClock& clock, Progress progress = {});

    // `bUserList`: rows of the user list, otherwise of the favourites list.
    // `strJournal` is the panel's text; entries are added to it only while
    // the panel is shown (`bJournalShown`). The message is sent and journalled
    // on one line; a row whose matricule or context holds a control character
    // is not sent to and is marked not confirmed, and the status says so.
    SendOutcome Send(IListView& list, bool bUserList, const std::string& message,
                     bool bJournalShown, std::string& strJournal) const;

private:
    ICommandRunner& m_runner;
    const IClock& m_clock;
    Progress m_progress;
};

// Status-line note when journal.log could not be written.
extern const char kJournalNotWritten[];
