#pragma once
// Comma-separated text as a grid of cells, indexed [column, row].

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

// The cells of a text: as many columns as its widest line has fields, as many rows as it has
// lines. A cell that no field fills is empty. Each row keeps only its own fields, so the grid
// takes no more room than the text, however wide and tall it is.
class CSVGrid {
public:
    CSVGrid() = default;
    CSVGrid(size_t columns, std::vector<std::vector<std::string>> rows);

    // Dimension 0: the number of columns; 1: the number of rows.
    size_t GetLength(int32_t dimension) const;
    // The cell [column, row]; empty for a cell no field fills. Outside the grid throws
    // engine::ArgumentException.
    const std::string& operator()(size_t column, size_t row) const;

private:
    size_t columns_ = 0;
    std::vector<std::vector<std::string>> rows_;
};

class CSVReader {
public:
    // Lines split at every line feed (a carriage return before it stays with its line; a final
    // line feed gives a last, empty line), each line split into fields, and every pair of double
    // quotes of a field made one.
    static CSVGrid SplitCSVGrid(std::string_view csvText);
    // The grid row by row, each cell followed by "|", each row by a line feed, in one log line.
    static void DebugOutputGrid(const CSVGrid& grid);

private:
    // At each position the first that fits, then one comma if there is one: an empty field (the
    // next character is a comma, carriage return or line feed), a quoted field (a double quote,
    // one or more characters that are not a double quote or are a pair of them, a closing double
    // quote; the field is what lies between), or an unquoted field (up to the next comma, carriage
    // return or line feed). A line ending with a comma has no empty last field; one ending with a
    // carriage return has one more, empty, field.
    static std::vector<std::string> SplitCSVLine(std::string_view csvLine);
};

} // namespace Zarvo
