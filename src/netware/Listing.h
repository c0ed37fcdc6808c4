#pragma once

#include "model/Cells.h"
#include "model/User.h"

#include <string>
#include <vector>

class CCegep;
class IComboBox;
class ICommandRunner;
class IListView;

// What a listing needs from the main window.
struct ListingRequest
{
    IComboBox& comboGroupe;           // chooses the context; may change its selection
    int room = -1;                    // room filter's selection; -1 when none
    int allRooms = 0;                 // room filter's last entry, which shows every room
    std::vector<std::string> favoris; // the favourites' matricules, in row order
    std::string login;                // the current logon's matricule
    std::string ownContext;           // the current logon's context
};

// What a listing found, as values for the main window to show.
struct Listing
{
    std::vector<ListRow> rows;      // the users to show, in report order, as the user
                                    // list's rows; each row's item data is its index
    int connected = 0;              // connections with an address, in any room
    std::vector<int> favoriteIcons; // 3 online, 4 offline, for each favourite
    bool unreadable = false;        // list.txt could not be read: "Erreur d'ouverture !"
    bool unknownContext = false;    // the own context listed is unknown (".")
    std::string note;               // follows the counts: why nothing was listed, or
                                    // the utility's message instead of a listing

    int Shown() const { return static_cast<int>(rows.size()); }
    // "Nombre d'utilisateur(s): shown / connected" and the note, or how to
    // set CN when the own context listed is unknown
    std::string Status() const;
};

// Lists the users logged in within the current group's context: runs NLIST
// into list.txt, stores each connection at its workstation in `cegep` and
// keeps the connections of the chosen room as rows, then marks the favourites.
// When the run gave no report (stopped after the time limit, no list.txt,
// another copy in the folder) or list.txt cannot be read, the listing is
// empty and its note says why; a report that is not a listing (an unknown
// context, a missing utility) gives its message as the note.
Listing ListUsers(const ListingRequest& request, CCegep& cegep, std::string& strGroupe,
                  ICommandRunner& runner);

// Icon 3 for each favourite whose matricule begins a listed user's label,
// ignoring case, and icon 4 for the others, an empty matricule included.
std::vector<int> RefreshFavouriteIcons(const std::vector<std::string>& favoris,
                                       const std::vector<ListRow>& rows);

// The favourites' matricules (column 1), and their icons written back.
std::vector<std::string> FavoriteMatricules(const IListView& favoris);
void SetFavoriteIcons(IListView& favoris, const std::vector<int>& icons);
