/*
 * Tests Cells, a row of texts limited to kCapacity columns. Set writes one column and pads any gap
 * with empty texts. A column at or past kCapacity is ignored. Append and the array constructor
 * stop at the capacity. Reading a column that was never set gives an empty text.
 */
#include "model/Cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies columns 0 to size()-1 so that a whole row can be compared in a single expectation.
std::vector<std::string> Texts(const Cells& cells)
{
    std::vector<std::string> texts;
    for (std::size_t column = 0; column < cells.size(); ++column)
        texts.emplace_back(cells[column]);
    return texts;
}

// Each edit of a row keeps its neighbours' texts whole.
TEST(CellsTest, EditsKeepTheOtherCells)
{
    // The length argument keeps the embedded NUL; built from a plain C string, the text would stop
    // after "a".
    const std::string withNul("a\0b", 3);
    struct Case
    {
        const char* why;
        std::size_t column;
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"longer in the middle", 1, "Lefebvre", {"prof01", "Lefebvre", ".X"}},
        {"emptied", 1, "", {"prof01", "", ".X"}},
        {"first", 0, "p", {"p", "Roy", ".X"}},
        {"last", 2, ".PROFESSEURS.MONTVALOR", {"prof01", "Roy", ".PROFESSEURS.MONTVALOR"}},
        {"past the last: empty ones before it", 4, "x", {"prof01", "Roy", ".X", "", "x"}},
        {"a NUL byte is text", 1, withNul, {"prof01", withNul, ".X"}},
        {"past the capacity: ignored", Cells::kCapacity, "x", {"prof01", "Roy", ".X"}},
    };
    // Each case starts again from the same three-column row, so one case's edit cannot affect the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Cells cells{"prof01", "Roy", ".X"};
        cells.Set(c.column, c.text);
        EXPECT_EQ(Texts(cells), c.expected);
        EXPECT_EQ(cells[c.expected.size()], ""); // never set: empty
    }
}

TEST(CellsTest, AFullRowTakesNoMore)
{
    Cells cells;
    // Appends kCapacity+1 texts; the last one must be dropped, so the final stored text is
    // kCapacity-1.
    for (std::size_t k = 0; k <= Cells::kCapacity; ++k)
        cells.Append(std::to_string(k));
    EXPECT_EQ(cells.size(), Cells::kCapacity);
    EXPECT_EQ(cells[Cells::kCapacity - 1], std::to_string(Cells::kCapacity - 1));
    // The array is two longer than the capacity, and elements without an initializer are empty
    // views; the constructor must still keep only kCapacity of them.
    const std::string_view many[Cells::kCapacity + 2] = {"a", "b", "c", "d", "e",
                                                         "f", "g", "h", "i"};
    EXPECT_EQ(Cells(many).size(), Cells::kCapacity);
}

} // namespace
