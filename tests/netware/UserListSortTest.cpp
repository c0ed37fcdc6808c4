/*
 * Checks SortUsersByColumn against a selection sort that swaps cell texts, over random lists, and
 * checks that SelectUserRow selects one row by matricule prefix. Both sorts must give the same
 * texts, icons, item data and selection in every row. The rows compared include equal keys and
 * send marks that live only in the icon.
 */
#include "netware/UserListSort.h"
#include "MemoryListView.h"
#include "model/User.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// The selection sort that exchanges cell texts, as the list once did it.
void ReferenceSort(MemoryListView& list, int column)
{
    const int n = list.GetItemCount();
    for (int i = 0; i + 1 < n; ++i) {
        int m = i;
        for (int j = i + 1; j < n; ++j) {
            // std::string compares bytes as unsigned values, so upper case sorts before lower case
            // and bytes above 0x7F sort last. Selection sort is not stable, so the sort under test
            // must reproduce this exact order of equal keys.
            if (list.GetItemText(j, column) < list.GetItemText(m, column))
                m = j;
        }
        if (m == i)
            continue;
        for (int k = 0; k < kUserColumnCount; ++k) {
            const std::string t = list.GetItemText(i, k);
            list.SetItemText(i, k, list.GetItemText(m, k));
            list.SetItemText(m, k, t);
        }
        // After a swap, the icon is rebuilt from the IMAGE text, which drops any send mark on a
        // moved row. Item data and selection are never swapped, so they stay with the position.
        list.SetImage(i, std::atoi(list.GetItemText(i, kColImage).c_str()));
        list.SetImage(m, std::atoi(list.GetItemText(m, kColImage).c_str()));
    }
}

MemoryListView RandomList(std::mt19937& rng, int rows)
{
    // Few distinct texts, so that many are equal; bytes above 0x7F included.
    const std::vector<std::string> texts = {"", "a", "ab", "B", "Z", "\xE9t\xE9", "b", "aa"};
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    std::uniform_int_distribution<int> image(0, 4);
    MemoryListView list;
    for (int r = 0; r < rows; ++r) {
        CUser u;
        // The IMAGE text is 2 or 3, while the icon set next is drawn independently from 0 to 4.
        u.m_nImage = image(rng) % 2 + 2;
        u.m_strMatricule = texts[pick(rng)];
        u.m_strNom = texts[pick(rng)];
        u.m_strPrenom = texts[pick(rng)] + std::to_string(r % 3);
        u.m_strNode = std::to_string(r);
        u.m_strContexte = texts[pick(rng)];
        u.InsertInList(list, r);
        // Send marks change the icon but not the IMAGE text.
        list.SetImage(r, image(rng));
        list.Select(r, image(rng) == 0);
    }
    return list;
}

TEST(UserListSortTest, SameResultAsSelectionSort)
{
    // A fixed seed keeps failures reproducible. Each round draws 0 to 119 rows and one of the
    // first four columns.
    std::mt19937 rng(4);
    for (int round = 0; round < 300; ++round) {
        const int rows = static_cast<int>(rng() % 120);
        const int column = static_cast<int>(rng() % 4);
        MemoryListView expected = RandomList(rng, rows);
        MemoryListView actual = expected;
        ReferenceSort(expected, column);
        SortUsersByColumn(actual, column);
        ASSERT_EQ(actual.m_rows.size(), expected.m_rows.size());
        for (std::size_t r = 0; r < actual.m_rows.size(); ++r) {
            ASSERT_EQ(actual.m_rows[r].cells, expected.m_rows[r].cells) << round << " row " << r;
            ASSERT_EQ(actual.m_rows[r].image, expected.m_rows[r].image) << round << " row " << r;
            ASSERT_EQ(actual.m_rows[r].data, expected.m_rows[r].data);
            ASSERT_EQ(actual.m_rows[r].selected, expected.m_rows[r].selected);
        }
    }
}

TEST(UserListSortTest, UpperCaseBeforeLowerCaseAndIconsFollow)
{
    MemoryListView list;
    const std::vector<std::pair<std::string, int>> users = {{"b", 2}, {"a", 3}, {"Z", 2}};
    for (int r = 0; r < 3; ++r) {
        CUser u;
        u.m_strMatricule = "m" + std::to_string(r);
        u.m_strNom = users[static_cast<std::size_t>(r)].first;
        u.m_nImage = users[static_cast<std::size_t>(r)].second;
        u.InsertInList(list, r);
    }
    SortUsersByColumn(list, kColNom);
    EXPECT_EQ(list.GetItemText(0, kColNom), "Z");
    EXPECT_EQ(list.GetItemText(1, kColNom), "a");
    EXPECT_EQ(list.GetImage(1), 3);
    EXPECT_EQ(list.GetItemText(1, kColMatricule), "m1");
    // Row 0 now holds "Z", which moved from row 2, yet row 0's item data is 0.
    EXPECT_EQ(list.GetItemData(0), 0);
}

TEST(UserListSortTest, SelectUserRowSelectsFirstPrefixOnly)
{
    MemoryListView list;
    for (const char* m : {"xa", "abc", "ABD"}) {
        CUser u;
        u.m_strMatricule = m;
        u.InsertInList(list, list.GetItemCount());
    }
    list.Select(0);
    list.Select(2);
    // The prefix matches without regard to case, and the first match, at row 1, wins over "ABD".
    // Other selections are cleared. When nothing matches, the call returns -1 and the selection is
    // left unchanged.
    EXPECT_EQ(SelectUserRow(list, "Ab"), 1);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
    EXPECT_EQ(SelectUserRow(list, "zz"), -1);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
}

} // namespace
