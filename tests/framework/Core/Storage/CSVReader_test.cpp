#include "framework/Core/Storage/CSVReader.h"

#include "engine/core/exception.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

// The grid row by row, each row its cells in column order.
std::vector<std::vector<std::string>> Rows(const CSVGrid& grid)
{
    std::vector<std::vector<std::string>> rows(grid.GetLength(1));
    for (size_t row = 0; row < grid.GetLength(1); ++row) {
        for (size_t column = 0; column < grid.GetLength(0); ++column) {
            rows[row].push_back(grid(column, row));
        }
    }
    return rows;
}

using Grid = std::vector<std::vector<std::string>>;

struct GridCase {
    std::string text;
    size_t columns;
    Grid rows;
};

class CSVReaderTest : public lanesplit::testing::HeadlessTest { };

TEST_F(CSVReaderTest, TextIsSplitIntoAGridOfColumnsAndRows)
{
    const std::vector<GridCase> cases{
        {"a,b\n\"c,d\",e\n", 2, {{"a", "b"}, {"c,d", "e"}, {"", ""}}},
        {"a,,b", 3, {{"a", "", "b"}}},
        {"a,", 1, {{"a"}}},
        {"a,b\r\nc\r\n", 3, {{"a", "b", ""}, {"c", "", ""}, {"", "", ""}}},
        {"", 0, {{}}},
        {"\n\n", 0, {{}, {}, {}}},
        // Pairs of quotes become one, quoted or not; a lone pair is one quote.
        {"\"say \"\"hi\"\"\",x\"\"y,\"\"", 3, {{"say \"hi\"", "x\"y", "\""}}},
        // A quote inside an unquoted field stays; an unclosed quote is unquoted up to the comma.
        {"a\"b,\"open,c", 3, {{"a\"b", "\"open", "c"}}},
        // An unclosed quoted field closes at its last pair of quotes.
        {"\"a\"\",b", 3, {{"a", "\"", "b"}}},
        {"\"x\ry\",z", 2, {{"x\ry", "z"}}},
        {",a", 2, {{"", "a"}}},
    };
    for (const GridCase& c : cases) {
        const CSVGrid grid = CSVReader::SplitCSVGrid(c.text);
        EXPECT_EQ(grid.GetLength(0), c.columns) << c.text;
        EXPECT_EQ(grid.GetLength(1), c.rows.size()) << c.text;
        if (c.columns > 0) {
            EXPECT_EQ(Rows(grid), c.rows) << c.text;
        }
    }
}

TEST_F(CSVReaderTest, CellsOutsideTheGridAreRefused)
{
    const CSVGrid grid = CSVReader::SplitCSVGrid("a,b\nc");
    EXPECT_EQ(grid(1, 1), "");
    EXPECT_THROW(grid(2, 0), engine::ArgumentException);
    EXPECT_THROW(grid(0, 2), engine::ArgumentException);
    EXPECT_THROW((void)grid.GetLength(2), engine::ArgumentException);
}

TEST_F(CSVReaderTest, AWideAndTallTextTakesNoMoreRoomThanItself)
{
    std::string text(200000, ',');
    text += std::string(200000, '\n');
    const CSVGrid grid = CSVReader::SplitCSVGrid(text);
    EXPECT_EQ(grid.GetLength(0), 200000u);
    EXPECT_EQ(grid.GetLength(1), 200001u);
    EXPECT_EQ(grid(199999, 200000), "");
}

TEST_F(CSVReaderTest, TheGridIsLoggedRowByRow)
{
    CSVReader::DebugOutputGrid(CSVReader::SplitCSVGrid("a,b\nc"));
    EXPECT_THAT(log().lines(), ::testing::ElementsAre("a|b|\nc||\n"));
}

} // namespace
} // namespace Zarvo
