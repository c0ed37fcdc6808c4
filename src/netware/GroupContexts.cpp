/*
 * Maps group combo entries to directory contexts by searching each entry's text for a known group
 * code. It also picks the context to list: the selected group's, or else the user's own, in which
 * case the matching own-group entry is selected in the combo.
 */
#include "netware/GroupContexts.h"

#include "model/ComboBox.h"
#include "model/Text.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Tried in this order; the first code found in the entry text wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kGroups = {{
    {"420", ".420.MONTVALOR"},
    {"140", ".140.MONTVALOR"},
    {"241", ".241.MONTVALOR"},
    {"243", ".243.MONTVALOR"},
    {"410", ".410.MONTVALOR"},
    {"582", ".582.MONTVALOR"},
    {"999", ".999.MONTVALOR"},
    {"Prof", ".PROFESSEURS.MONTVALOR"},
}};

// The start of the own group's entry: "PRO" for teachers, else "(" and the code.
std::string OwnGroupPrefix(const std::string& ownContext)
{
    // Example: ".420.MONTVALOR" gives "420", so the prefix is "(420"; ".PROFESSEURS.MONTVALOR"
    // gives "PRO". A context of one character or less gives an empty code.
    const std::string code = ownContext.size() > 1 ? ownContext.substr(1, 3) : std::string();
    return Contains(ownContext, "PROF") ? code : "(" + code;
}

} // namespace

std::string GroupToContext(const std::string& strGroupe)
{
    // Order matters: an entry containing two codes takes whichever is listed first here.
    for (const auto& [code, context] : kGroups) {
        if (Contains(strGroupe, code))
            return std::string(context);
    }
    return {};
}

std::string GetCurrentContext(IComboBox& comboGroupe, const std::string& ownContext,
                              std::string& strGroupe)
{
    const int selected = comboGroupe.GetCurSel();
    if (selected != -1) {
        strGroupe = comboGroupe.GetItemText(selected);
        return GroupToContext(strGroupe);
    }
    const int own = FindPrefixNoCase(
        comboGroupe.GetCount(), [&comboGroupe](int i) { return comboGroupe.GetItemText(i); },
        OwnGroupPrefix(ownContext));
    // When no entry starts with the prefix, ignoring case, the first entry is selected.
    comboGroupe.SetCurSel(own == -1 ? 0 : own);
    return ownContext;
}
