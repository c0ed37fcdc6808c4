#include "netware/MessageSender.h"

#include "model/ListView.h"
#include "model/Text.h"
#include "model/User.h"
#include "netware/Commands.h"
#include "netware/Favoris.h"
#include "netware/Journal.h"
#include "netware/OemAccents.h"
#include "netware/TextFile.h"
#include "netware/Utility.h"

#include <vector>

const char kJournalNotWritten[] = "[journal.log n'a pas pu \xEAtre \xE9"
                                  "crit]";

namespace {

// "été envoyé" in Windows-1252, as the answer reads after conversion.
constexpr const char* kDelivered = "\xE9t\xE9 envoy\xE9";

struct Recipient
{
    std::string m_strMatricule;
    std::string m_strContexte;
    std::string m_strName;
};

Recipient ReadRecipient(const IListView& list, int row, bool bUserList)
{
    if (!bUserList) {
        return {list.GetItemText(row, kFavorisColMatricule),
                list.GetItemText(row, kFavorisColContexte), list.GetItemText(row, kFavorisColNom)};
    }
    CUser user;
    user.ReadFromList(list, row);
    // ReadFromList swaps the name columns: this order shows the family name first.
    return {user.m_strMatricule, user.m_strContexte, user.m_strPrenom + " " + user.m_strNom};
}

void MarkRow(IListView& list, int row, bool bUserList, bool delivered)
{
    const int image = delivered ? kImageDelivered : kImageNotConfirmed;
    list.SetImage(row, image);
    list.SetItemText(row, 0, list.GetItemText(row, 0));
    if (bUserList)
        list.SetItemText(row, kColImage, std::to_string(image));
}

// A matricule or context holding a control character would not reach the
// utility whole (a NUL ends the argument), and the cut name may be someone else.
bool IsWhole(const Recipient& recipient)
{
    return !HasControlChar(recipient.m_strMatricule) && !HasControlChar(recipient.m_strContexte);
}

std::string NotSentNote(const std::vector<std::string>& names)
{
    std::string note = "[non envoy\xE9 \xE0 ";
    for (std::size_t i = 0; i < names.size(); ++i)
        note += (i ? ", " : "") + names[i];
    return note + " : caract\xE8re de contr\xF4le dans le nom]";
}

void AddNote(std::string& status, const std::string& note)
{
    if (!status.empty() && status.back() != ' ')
        status += ' ';
    status += note;
}

} // namespace

MessageSender::MessageSender(ICommandRunner& runner, const IClock& clock, Progress progress)
    : m_runner(runner), m_clock(clock), m_progress(std::move(progress))
{
}

SendOutcome MessageSender::Send(IListView& list, bool bUserList, const std::string& message,
                                bool bJournalShown, std::string& strJournal) const
{
    SendOutcome outcome;
    if (message.empty())
        return outcome;
    // One journal line and one argument per recipient, whatever the caller gave.
    const std::string text = ToOneLine(message);
    outcome.m_bClearMessage = true;
    outcome.m_bScrollJournal = bJournalShown;

    // Opened once for the whole action, so it is created even with no recipient.
    TextAppender journal(kJournalFile);
    const std::vector<int> rows = list.GetSelectedRows();
    std::string status;
    bool sentAny = false; // a run that was not kept from starting
    std::vector<std::string> notSent;
    for (const int row : rows) {
        const Recipient recipient = ReadRecipient(list, row, bUserList);
        status.clear();
        if (!IsWhole(recipient)) {
            notSent.push_back(
                MarkControlChars("." + recipient.m_strMatricule + recipient.m_strContexte));
            MarkRow(list, row, bUserList, false);
            outcome.m_answers.emplace_back(
                row, "non envoy\xE9 : caract\xE8re de contr\xF4le dans le nom");
            continue;
        }
        const Command command =
            SendCommand(text, recipient.m_strMatricule, recipient.m_strContexte);
        const RunOutcome ran = m_runner.Run(command);
        if (ran == RunOutcome::FolderBusy) {
            // Nothing more is sent; when nothing was, the message stays in its
            // field for another try.
            status = RunFailureNote(ran, command);
            outcome.m_bClearMessage = sentAny;
            break;
        }
        sentAny = true;
        if (m_progress)
            m_progress(command.text + " (" + recipient.m_strName + ")");

        // The journal keeps the message as typed: no code-page conversion.
        const std::string line = JournalLine(m_clock.Now(), recipient.m_strMatricule, text);
        if (!journal.Write(line))
            outcome.m_bJournalWritten = false;
        if (bJournalShown)
            strJournal += line;

        // The last line of the answer becomes the status. A run stopped or
        // never started is not confirmed; a log.txt that cannot be read
        // leaves the row's icon as it was.
        status = RunFailureNote(ran, command);
        if (!status.empty()) {
            MarkRow(list, row, bUserList, false);
            outcome.m_answers.emplace_back(row, status);
            continue;
        }
        const auto pieces = ReadLinePieces(command.outputFile, Links::NoFollow);
        if (!pieces)
            continue;
        if (!pieces->empty())
            status = pieces->back();
        OemToAnsiAccents(status, true);
        MarkRow(list, row, bUserList, Contains(status, kDelivered));
        outcome.m_answers.emplace_back(row, status);
    }
    if (rows.empty())
        return outcome;
    if (!notSent.empty())
        AddNote(status, NotSentNote(notSent));
    if (!outcome.m_bJournalWritten)
        AddNote(status, kJournalNotWritten);
    outcome.m_strStatus = status;
    return outcome;
}
