#pragma once

#include "netware/TextFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IListView;

// The favourites list and its file, groupe.ini in the current directory: one
// line per favourite, its three column texts joined by colons.

// Columns of the favourites list.
enum FavorisColumn : int { kFavorisColNom = 0, kFavorisColMatricule = 1, kFavorisColContexte = 2 };

// Icons of a favourite as the file or "+" gives it.
enum FavorisImage : int { kFavorisImageLoaded = 2, kFavorisImageAdded = 3 };

inline constexpr const char* kGroupeIni = "groupe.ini";

// One line of groupe.ini.
struct FavoriLine
{
    std::string m_strNom;
    std::string m_strMatricule;
    std::string m_strContexte;
};

// The favourites a groupe.ini of these raw bytes holds, in file order.
std::vector<FavoriLine> ReadGroupeIni(std::string_view fileBytes);

// Appends the favourites of groupe.ini; a file that cannot be read adds nothing.
void LoadFavoris(IListView& favoris);

// Replaces groupe.ini atomically with the list. Unless it was saved, the
// previous file is kept as it was.
SaveResult SaveFavoris(const IListView& favoris);

// The status line after a save that did not happen; empty when it was saved.
std::string SaveFavorisStatus(SaveResult result);

// Appends the selected users as favourites, in row order; duplicates allowed.
// A user groupe.ini could not give back whole (an empty matricule, a colon or
// a control character in the matricule or the context) is not added: the
// result names those users, ready for the status line.
std::vector<std::string> AddFavoris(IListView& favoris, const IListView& users);

// The status line after "+" refused `refused`.
std::string RefusedFavorisStatus(const std::vector<std::string>& refused);

// Removes every selected favourite.
void RemoveFavoris(IListView& favoris);

// Stores the edited label on one line (line breaks and tabs become blanks);
// a cancelled edit (no text) changes nothing.
void EndLabelEditFavoris(IListView& favoris, int row, const std::optional<std::string>& newText);
