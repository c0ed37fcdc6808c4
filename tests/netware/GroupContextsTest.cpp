/*
 * Checks how the group combo is turned into a directory context. With an entry selected,
 * GetCurrentContext returns that entry's context and copies its text into the group string. With
 * none selected, it returns the own context unchanged, selects the matching entry or else entry 0,
 * and leaves the group string alone. GroupToContext finds a code from its table anywhere in the
 * text.
 */
#include "netware/GroupContexts.h"
#include "MemoryComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The group combo's entries, in order, in Windows-1252.
const std::vector<std::string> kGroupes = {
    "(420) Informatique",
    "(140) Laboratoire M\xE9"
    "dical",
    "(241) G\xE9nie M\xE9"
    "canique",
    "(243) \xC9lectronique",
    "(410) Administration",
    "(582) Multim\xE9"
    "dia",
    "(999) Autres",
    "Professeurs",
    "Tous",
};

const std::vector<std::string> kContexts = {
    ".420.MONTVALOR", ".140.MONTVALOR",         ".241.MONTVALOR",
    ".243.MONTVALOR", ".410.MONTVALOR",         ".582.MONTVALOR",
    ".999.MONTVALOR", ".PROFESSEURS.MONTVALOR", "",
};

TEST(GroupContextsTest, SelectedEntryGivesItsContextAndText)
{
    for (int i = 0; i < static_cast<int>(kGroupes.size()); ++i) {
        MemoryComboBox combo(kGroupes);
        combo.SetCurSel(i);
        std::string groupe = "avant";
        EXPECT_EQ(GetCurrentContext(combo, ".999.MONTVALOR", groupe),
                  kContexts[static_cast<std::size_t>(i)])
            << kGroupes[static_cast<std::size_t>(i)];
        EXPECT_EQ(groupe, kGroupes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(combo.GetCurSel(), i);
    }
}

// Among several codes, the table's order decides, not their place in the text. The code needs no
// parentheses, and lower-case professeurs gives the empty context.
TEST(GroupContextsTest, FirstCodeOfTheTableWins)
{
    EXPECT_EQ(GroupToContext("(999) et (140)"), ".140.MONTVALOR");
    EXPECT_EQ(GroupToContext("Prof 582"), ".582.MONTVALOR");
    EXPECT_EQ(GroupToContext("professeurs"), "");
}

struct OwnCase
{
    std::string ownContext;
    int selected;
};

// With no group selected: the own context is returned, the own group selected.
TEST(GroupContextsTest, NoSelectionFallsBackToOwnContext)
{
    // An unknown code, an empty or lower-case context, and .TOUS all select entry 0; .TOUS does
    // not pick the Tous entry.
    const std::vector<OwnCase> cases = {
        {".241.MONTVALOR", 2},
        {".PROFESSEURS.MONTVALOR", 7},
        {".582.MONTVALOR", 5},
        {".777.MONTVALOR", 0},
        {".", 0},
        {"", 0},
        {".professeurs.montvalor", 0},
        {".TOUS", 0},
    };
    for (const OwnCase& c : cases) {
        MemoryComboBox combo(kGroupes);
        std::string groupe = "avant";
        EXPECT_EQ(GetCurrentContext(combo, c.ownContext, groupe), c.ownContext);
        EXPECT_EQ(combo.GetCurSel(), c.selected) << c.ownContext;
        EXPECT_EQ(groupe, "avant");
    }
}

} // namespace
