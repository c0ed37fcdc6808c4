#include "Listing.h"

#include "Cegep.h"
#include "ComboBox.h"
#include "Commands.h"
#include "GroupContexts.h"
#include "ListView.h"
#include "ReportParser.h"
#include "Text.h"
#include "TextFile.h"
#include "Utility.h"

#include <cstdio>

namespace {

constexpr const char* kListFile = "list.txt";
// Favourites' icons.
constexpr int kFavouriteOnline = 3;
constexpr int kFavouriteOffline = 4;

std::string CountsText(int shown, int connected)
{
    char text[64];
    std::snprintf(text, sizeof text, "Nombre d'utilisateur(s): %d / %d", shown, connected);
    return text;
}

// An unset CN leaves the user's own context as a bare dot, which no
// directory knows: say how to set it rather than show an empty count.
constexpr const char* kUnknownContext = ".";
constexpr const char* kUnknownContextStatus =
    "Contexte inconnu : d\xE9" "finissez CN (ex. CN=420.MONTVALOR) et relancez Veillard";

} // namespace

ListingResult ListUsers(const ListingWidgets& w, CCegep& cegep, const std::string& login,
                        const std::string& ownContext, std::string& strGroupe,
                        ICommandRunner& runner,
                        const std::function<void(const std::string&)>& showStatus)
{
    const int room = w.comboLocal.GetCurSel();
    const int allRooms = w.comboLocal.GetCount() - 1;
    const std::string context = GetCurrentContext(w.comboGroupe, ownContext, strGroupe);
    RunUtility(runner, NlistCommand(context));

    ListingResult result;
    const std::optional<std::string> report = ReadTextFile(kListFile);
    if (!report)
        showStatus("Erreur d'ouverture !");
    const std::string_view text = report ? std::string_view(*report) : std::string_view();
    ParseReport(text, context, login, [&](const CUser& user) {
        ++result.connected;
        cegep.LocateUser(user.m_strNode, user);
        if (room == allRooms || cegep.IsInRoom(user.m_strNode, room)) {
            user.InsertInList(w.users, result.shown);
            ++result.shown;
        }
    });
    RefreshFavouriteIcons(w.favoris, w.users);
    result.status = context == kUnknownContext ? kUnknownContextStatus
                                               : CountsText(result.shown, result.connected);
    return result;
}

void RefreshFavouriteIcons(IListView& favoris, const IListView& users)
{
    const int count = favoris.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const bool found = FindLabelPrefix(users, favoris.GetItemText(row, 1)) != -1;
        favoris.SetImage(row, found ? kFavouriteOnline : kFavouriteOffline);
    }
}
