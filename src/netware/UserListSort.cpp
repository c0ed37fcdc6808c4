/*
 * Reorders a list view by one column so that the result matches a selection sort that swaps row
 * texts, without comparing the strings at every step. Each text is reduced to a rank, and MinTree
 * returns each step's minimum among the positions still unplaced. The swaps are replayed on those
 * ranks while source records which original row ends up at each position. Only afterwards are the
 * affected rows read and the changed cells and icons written back. SelectUserRow works on its own:
 * it selects a row by label prefix.
 */
#include "netware/UserListSort.h"

#include "model/ListView.h"
#include "model/Text.h"
#include "model/User.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

using Row = std::array<std::string, kUserColumnCount>;

// Minimum over the positions not yet placed, by (rank, position): the row a
// selection sort picks next, since among equal texts it keeps the first found.
class MinTree
{
public:
    // m_nSize is the smallest power of two that is at least n; node k has children 2k and 2k+1,
    // node 1 is the root and node 0 is unused. With n = 5 there are 8 leaves at nodes 8..15,
    // holding positions 0..4 in nodes 8..12 and -1 (empty) in nodes 13..15.
    explicit MinTree(std::vector<int> ranks) : m_ranks(std::move(ranks)), m_nSize(1)
    {
        const int n = static_cast<int>(m_ranks.size());
        while (m_nSize < n)
            m_nSize *= 2;
        m_nodes.assign(2 * static_cast<std::size_t>(m_nSize), -1);
        for (int i = 0; i < n; ++i)
            m_nodes[Leaf(i)] = i;
        for (int node = m_nSize - 1; node > 0; --node)
            m_nodes[Idx(node)] = Better(m_nodes[Idx(2 * node)], m_nodes[Idx(2 * node + 1)]);
    }

    // -1 once every position is removed; the sort loop always leaves at least two positions, so it
    // never sees that case.
    int Min() const { return m_nodes[1]; }
    int Rank(int position) const { return m_ranks[Idx(position)]; }

    void SetRank(int position, int rank)
    {
        m_ranks[Idx(position)] = rank;
        Update(position);
    }

    // Takes `position` out of the search.
    void Remove(int position)
    {
        m_nodes[Leaf(position)] = -1;
        // The leaf's parent is (m_nSize + position) / 2; each node on the way up to the root is
        // recomputed from its two children.
        for (int node = (m_nSize + position) / 2; node > 0; node /= 2)
            m_nodes[Idx(node)] = Better(m_nodes[Idx(2 * node)], m_nodes[Idx(2 * node + 1)]);
    }

private:
    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
    std::size_t Leaf(int position) const { return Idx(m_nSize + position); }

    void Update(int position)
    {
        for (int node = (m_nSize + position) / 2; node > 0; node /= 2)
            m_nodes[Idx(node)] = Better(m_nodes[Idx(2 * node)], m_nodes[Idx(2 * node + 1)]);
    }

    // -1 marks an empty slot; among equal ranks the lower position wins, like a selection sort
    // that keeps the first minimum it finds.
    int Better(int a, int b) const
    {
        if (a == -1)
            return b;
        if (b == -1)
            return a;
        const int ra = m_ranks[Idx(a)];
        const int rb = m_ranks[Idx(b)];
        return (ra < rb || (ra == rb && a < b)) ? a : b;
    }

    std::vector<int> m_ranks;
    int m_nSize;
    std::vector<int> m_nodes;
};

// Rank of each text among the distinct texts, in unsigned byte order.
std::vector<int> RankTexts(const std::vector<std::string>& texts)
{
    // std::string's < compares characters as unsigned char; equal texts share a rank, so
    // {"b","a","b"} gives {1,0,1}, and ties reach Better's position rule.
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return texts[static_cast<std::size_t>(a)] < texts[static_cast<std::size_t>(b)];
    });
    std::vector<int> ranks(texts.size());
    int rank = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto at = static_cast<std::size_t>(order[k]);
        if (k > 0 && texts[at] != texts[static_cast<std::size_t>(order[k - 1])])
            ++rank;
        ranks[at] = rank;
    }
    return ranks;
}

// The icon number of an "IMAGE" text; 0 when it holds no number.
int ParseImage(const std::string& text)
{
    return ParseDecimal(text).value_or(0);
}

} // namespace

void SortUsersByColumn(IListView& list, int column)
{
    const int n = list.GetItemCount();
    if (n < 2 || column < 0 || column >= kUserColumnCount)
        return;

    std::vector<std::string> keys(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        keys[static_cast<std::size_t>(row)] = list.GetItemText(row, column);

    // Replays the selection sort on ranks: source[p] is the original row now
    // at position p; exchanged marks positions whose texts were exchanged.
    MinTree tree(RankTexts(keys));
    std::vector<int> source(static_cast<std::size_t>(n));
    std::iota(source.begin(), source.end(), 0);
    std::vector<bool> exchanged(static_cast<std::size_t>(n), false);
    // Step i swaps position i with the minimum m, and m takes over i's rank. With ranks [1,1,0],
    // step 0 swaps positions 0 and 2, and step 1 finds position 1 already smallest; source ends as
    // [2,1,0], so the two equal texts come out in reverse.
    for (int i = 0; i + 1 < n; ++i) {
        const int m = tree.Min();
        if (m != i) {
            tree.SetRank(m, tree.Rank(i));
            std::swap(source[static_cast<std::size_t>(i)], source[static_cast<std::size_t>(m)]);
            exchanged[static_cast<std::size_t>(i)] = true;
            exchanged[static_cast<std::size_t>(m)] = true;
        }
        tree.Remove(i);
    }

    // Only exchanged rows are read: source[p] for an exchanged p is always a row that was itself
    // exchanged, and the sort column comes from keys so it is not read twice.
    std::vector<Row> rows(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        if (!exchanged[static_cast<std::size_t>(row)])
            continue;
        for (int k = 0; k < kUserColumnCount; ++k)
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)] =
                k == column ? keys[static_cast<std::size_t>(row)] : list.GetItemText(row, k);
    }
    for (int p = 0; p < n; ++p) {
        if (!exchanged[static_cast<std::size_t>(p)])
            continue;
        // A row that took part in swaps may end up with the same texts; comparing each cell writes
        // only the cells that differ.
        const Row& from = rows[static_cast<std::size_t>(source[static_cast<std::size_t>(p)])];
        const Row& was = rows[static_cast<std::size_t>(p)];
        for (int k = 0; k < kUserColumnCount; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            if (from[kk] != was[kk])
                list.SetItemText(p, k, from[kk]);
        }
        // The icon follows the incoming row's IMAGE text; a text with no number gives icon 0.
        const int image = ParseImage(from[kColImage]);
        if (image != list.GetImage(p))
            list.SetImage(p, image);
    }
}

int SelectUserRow(IListView& users, const std::string& matricule)
{
    // Nothing is selected or cleared when no row matches.
    const int row = FindLabelPrefix(users, matricule);
    if (row != -1)
        users.SelectOnly(row);
    return row;
}
