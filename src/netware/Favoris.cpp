#include "netware/Favoris.h"

#include "model/ListView.h"
#include "model/Text.h"
#include "model/User.h"
#include "netware/TextFile.h"
#include "netware/Utility.h"

#include <string_view>
#include <vector>

namespace {

// The lines of groupe.ini with their line feeds. A line longer than one read
// comes in several pieces, which are put back together; text after the last
// line break is not used.
std::vector<std::string> ReadLines(std::vector<std::string> pieces)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::string& piece : pieces) {
        line += piece;
        if (line.back() == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    return lines;
}

// A matricule and a context never hold a colon, so the line is split at its
// last two colons: a name holding a colon comes back as it was written.
// A line with fewer than two colons or an empty matricule is not a favourite:
// an empty matricule would match every listed user.
std::optional<FavoriLine> ParseLine(std::string_view line)
{
    line.remove_suffix(1); // the line feed
    const std::size_t second = line.rfind(':');
    if (second == std::string_view::npos || second == 0)
        return std::nullopt;
    const std::size_t first = line.rfind(':', second - 1);
    if (first == std::string_view::npos)
        return std::nullopt;
    if (second == first + 1)
        return std::nullopt;
    return FavoriLine{std::string(line.substr(0, first)),
                      std::string(line.substr(first + 1, second - first - 1)),
                      std::string(line.substr(second + 1))};
}

// Whether the line SaveFavoris writes for these fields loads back as them.
bool FitsGroupeIni(const std::string& matricule, const std::string& contexte)
{
    const auto fits = [](const std::string& field) {
        return !HasControlChar(field) && field.find(':') == std::string::npos;
    };
    return !matricule.empty() && fits(matricule) && fits(contexte);
}

void AppendFavori(IListView& favoris, const FavoriLine& fav, int image, long data)
{
    const int row = favoris.InsertItem(favoris.GetItemCount(), fav.m_strNom, image, data);
    favoris.SetItemText(row, kFavorisColMatricule, fav.m_strMatricule);
    favoris.SetItemText(row, kFavorisColContexte, fav.m_strContexte);
}

} // namespace

std::vector<FavoriLine> ReadGroupeIni(std::string_view fileBytes)
{
    std::vector<FavoriLine> favourites;
    for (const std::string& line : ReadLines(LinePieces(fileBytes))) {
        if (std::optional<FavoriLine> fav = ParseLine(line))
            favourites.push_back(std::move(*fav));
    }
    return favourites;
}

void LoadFavoris(IListView& favoris)
{
    const std::optional<std::string> bytes = ReadFileBytes(kGroupeIni);
    if (!bytes)
        return;
    for (const FavoriLine& fav : ReadGroupeIni(*bytes))
        AppendFavori(favoris, fav, kFavorisImageLoaded, 0);
}

SaveResult SaveFavoris(const IListView& favoris)
{
    std::string text;
    for (int row = 0; row < favoris.GetItemCount(); ++row) {
        text += favoris.GetItemText(row, kFavorisColNom) + ':' +
                favoris.GetItemText(row, kFavorisColMatricule) + ':' +
                favoris.GetItemText(row, kFavorisColContexte) + '\n';
    }
    return WriteTextFileAtomic(kGroupeIni, text);
}

std::string SaveFavorisStatus(SaveResult result)
{
    switch (result) {
    case SaveResult::Saved:
        return {};
    case SaveResult::ReadOnly:
        return "groupe.ini est prot\xE9g\xE9 en \xE9"
               "criture : les favoris ne sont pas sauvegard\xE9s.";
    case SaveResult::Failed:
        break;
    }
    return "groupe.ini n'a pas pu \xEAtre \xE9"
           "crit : les favoris ne sont pas sauvegard\xE9s.";
}

std::vector<std::string> AddFavoris(IListView& favoris, const IListView& users)
{
    std::vector<std::string> refused;
    for (int row : users.GetSelectedRows()) {
        CUser user;
        user.ReadFromList(users, row);
        if (!FitsGroupeIni(user.m_strMatricule, user.m_strContexte)) {
            refused.push_back(MarkControlChars("." + user.m_strMatricule + user.m_strContexte));
            continue;
        }
        // The record read from a row holds the given name in m_strNom.
        AppendFavori(favoris,
                     {ToOneLine(user.m_strNom + ' ' + user.m_strPrenom), user.m_strMatricule,
                      user.m_strContexte},
                     kFavorisImageAdded, row);
    }
    return refused;
}

std::string RefusedFavorisStatus(const std::vector<std::string>& refused)
{
    std::string status =
        "Pas ajout\xE9 aux favoris (matricule vide, \xAB : \xBB ou caract\xE8re de contr\xF4le) :";
    for (std::size_t i = 0; i < refused.size(); ++i)
        status += (i ? ", " : " ") + refused[i];
    return status;
}

void RemoveFavoris(IListView& favoris)
{
    // From the last row up, so the rows still to delete keep their indexes.
    const std::vector<int> selected = favoris.GetSelectedRows();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        favoris.DeleteItem(*it);
}

void EndLabelEditFavoris(IListView& favoris, int row, const std::optional<std::string>& newText)
{
    if (newText && row >= 0 && row < favoris.GetItemCount())
        favoris.SetItemText(row, kFavorisColNom, ToOneLine(*newText));
}
