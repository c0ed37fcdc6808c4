#pragma once

#include <optional>
#include <string>

class IListView;

// The favourites list and its file, groupe.ini in the current directory: one
// line per favourite, its three column texts joined by colons.

// Columns of the favourites list.
enum FavorisColumn : int {
    kFavorisColNom = 0,
    kFavorisColMatricule = 1,
    kFavorisColContexte = 2
};

// Icons of a favourite as the file or "+" gives it.
enum FavorisImage : int {
    kFavorisImageLoaded = 2,
    kFavorisImageAdded = 3
};

inline constexpr const char* kGroupeIni = "groupe.ini";

// Appends the favourites of groupe.ini; a missing file adds nothing.
void LoadFavoris(IListView& favoris);

// Replaces groupe.ini atomically with the list; false when it cannot be written,
// in which case the previous file is kept.
bool SaveFavoris(const IListView& favoris);

// Appends the selected users as favourites, in row order; duplicates allowed.
void AddFavoris(IListView& favoris, const IListView& users);

// Removes every selected favourite.
void RemoveFavoris(IListView& favoris);

// Stores the edited label; a cancelled edit (no text) changes nothing.
void EndLabelEditFavoris(IListView& favoris, int row, const std::optional<std::string>& newText);
