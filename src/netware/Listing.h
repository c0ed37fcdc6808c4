#pragma once

#include <functional>
#include <string>

class CCegep;
class IComboBox;
class ICommandRunner;
class IListView;

// The main window's widgets a listing works on.
struct ListingWidgets
{
    IListView& users;        // filled from row 0; callers give it empty
    IListView& favoris;      // marked online or offline afterwards
    IComboBox& comboGroupe;  // chooses the context
    IComboBox& comboLocal;   // room filter; its last entry shows every room
};

struct ListingResult
{
    // "Nombre d'utilisateur(s): shown / connected", or how to set CN when the
    // own context listed is unknown (".")
    std::string status;
    int shown = 0;
    int connected = 0;
};

// Lists the users logged in within the current group's context: runs NLIST
// into list.txt, stores each connection at its workstation in `cegep`, adds
// the connections of the chosen room to the user list, then marks the
// favourites. `showStatus` receives "Erreur d'ouverture !" at once when
// list.txt cannot be read; the run then goes on as an empty listing.
ListingResult ListUsers(const ListingWidgets& w, CCegep& cegep, const std::string& login,
                        const std::string& ownContext, std::string& strGroupe,
                        ICommandRunner& runner,
                        const std::function<void(const std::string&)>& showStatus);

// Marks each favourite with icon 3 when a listed user's label begins with its
// matricule (column 1), ignoring case, and with icon 4 when none does.
void RefreshFavouriteIcons(IListView& favoris, const IListView& users);
