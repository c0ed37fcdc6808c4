#include "netware/Listing.h"

#include "model/AddressIndex.h"
#include "model/Cegep.h"
#include "model/ListView.h"
#include "model/Text.h"
#include "netware/CodePages.h"
#include "netware/Commands.h"
#include "netware/Favoris.h"
#include "netware/GroupContexts.h"
#include "netware/ReportFormat.h"
#include "netware/ReportParser.h"
#include "netware/TextFile.h"
#include "netware/Utility.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kListFile = "list.txt";
// Favourites' icons.
constexpr int kFavouriteOnline = 3;
constexpr int kFavouriteOffline = 4;

// An unset CN leaves the user's own context as a bare dot, which no
// directory knows: say how to set it rather than show an empty count.
constexpr const char* kUnknownContext = ".";
constexpr const char* kUnknownContextStatus =
    "Contexte inconnu : d\xE9"
    "finissez CN (ex. CN=420.MONTVALOR) et relancez Veillard";

constexpr const char* kOpenError = "Erreur d'ouverture !";

// A report with neither a context header nor a user is not a listing but a
// message (an unknown context, a utility that could not be found): its first
// line that is not blank, as the status line shows it. Empty for a listing.
std::string NotAListing(std::string_view text)
{
    if (Contains(text, report::kContexte) || Contains(text, report::kUtilisateur))
        return {};
    const auto pieces = ReadPieces(text, kLineReadMax);
    for (std::string line : pieces) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos)
            return Cp850ToCp1252(line.substr(line.find_first_not_of(" \t")));
    }
    return {};
}

} // namespace

std::string Listing::Status() const
{
    if (unknownContext)
        return kUnknownContextStatus;
    char text[64];
    std::snprintf(text, sizeof text, "Nombre d'utilisateur(s): %d / %d", Shown(), connected);
    return WithNote(text, note);
}

Listing ListUsers(const ListingRequest& request, CCegep& cegep, std::string& strGroupe,
                  ICommandRunner& runner)
{
    const std::string context =
        GetCurrentContext(request.comboGroupe, request.ownContext, strGroupe);
    const Command command = NlistCommand(context);
    const RunOutcome outcome = runner.Run(command);

    // Without a report the listing is an empty one that says why.
    Listing listing;
    listing.unknownContext = context == kUnknownContext;
    listing.note = RunFailureNote(outcome, command);
    std::optional<std::string> report;
    if (outcome == RunOutcome::Ran) {
        report = ReadTextFile(kListFile, Links::NoFollow);
        listing.unreadable = !report;
        if (!report)
            listing.note = kOpenError;
    }
    const std::string_view text = report ? std::string_view(*report) : std::string_view();
    // The rooms do not change during a listing.
    const AddressIndex index(cegep);
    // Every connection takes well over this many bytes of the report.
    constexpr std::size_t kBytesPerConnection = 128;
    if (request.room == request.allRooms)
        listing.rows.reserve(text.size() / kBytesPerConnection);
    ParseReport(text, context, request.login, [&](const CUser& user) {
        ++listing.connected;
        cegep.LocateUser(index, user.m_strNode, user);
        if (request.room == request.allRooms || index.IsInRoom(user.m_strNode, request.room))
            listing.rows.emplace_back(user.RowCells(), user.m_nImage,
                                      static_cast<long>(listing.rows.size()));
    });
    listing.favoriteIcons = RefreshFavouriteIcons(request.favoris, listing.rows);
    if (listing.note.empty())
        listing.note = NotAListing(text);
    return listing;
}

std::vector<int> RefreshFavouriteIcons(const std::vector<std::string>& favoris,
                                       const std::vector<ListRow>& rows)
{
    const auto label = [&rows](int row) {
        return rows[static_cast<std::size_t>(row)].cells[kColMatricule];
    };
    std::vector<int> icons;
    icons.reserve(favoris.size());
    for (const std::string& matricule : favoris) {
        // An empty matricule would be the prefix of every label.
        const bool found = !matricule.empty() &&
                           FindPrefixNoCase(static_cast<int>(rows.size()), label, matricule) != -1;
        icons.push_back(found ? kFavouriteOnline : kFavouriteOffline);
    }
    return icons;
}

std::vector<std::string> FavoriteMatricules(const IListView& favoris)
{
    std::vector<std::string> matricules;
    const int count = favoris.GetItemCount();
    for (int row = 0; row < count; ++row)
        matricules.push_back(favoris.GetItemText(row, kFavorisColMatricule));
    return matricules;
}

void SetFavoriteIcons(IListView& favoris, const std::vector<int>& icons)
{
    const int count = std::min(favoris.GetItemCount(), static_cast<int>(icons.size()));
    for (int row = 0; row < count; ++row)
        favoris.SetImage(row, icons[static_cast<std::size_t>(row)]);
}
