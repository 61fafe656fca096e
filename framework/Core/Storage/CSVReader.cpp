#include "framework/Core/Storage/CSVReader.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace Zarvo {

namespace {

bool EndsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// Where the quoted field that opens at `open` closes: the index of its closing quote, or npos when
// no quoted field starts there. The content is taken as long as it can be: characters other than a
// quote and pairs of quotes, up to a lone quote; when the line ends first, the content is cut back
// to before its last pair of quotes, whose first quote then closes the field.
size_t QuotedFieldEnd(std::string_view line, size_t open)
{
    size_t at = open + 1;
    size_t pieces = 0;
    size_t lastPair = std::string_view::npos;
    while (at < line.size()) {
        if (line[at] != '"') {
            ++at;
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            if (pieces > 0) {
                lastPair = at;
            }
            at += 2;
        } else {
            break;
        }
        ++pieces;
    }
    if (at < line.size()) {
        return pieces > 0 ? at : std::string_view::npos;
    }
    return lastPair;
}

std::string WithSingleQuotes(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') {
            ++i;
        }
    }
    return out;
}

} // namespace

CSVGrid::CSVGrid(size_t columns, std::vector<std::vector<std::string>> rows)
    : columns_(columns)
    , rows_(std::move(rows))
{
}

size_t CSVGrid::GetLength(int32_t dimension) const
{
    if (dimension == 0) {
        return columns_;
    }
    if (dimension == 1) {
        return rows_.size();
    }
    throw engine::ArgumentException("a grid has the dimensions 0 and 1, not " + std::to_string(dimension));
}

const std::string& CSVGrid::operator()(size_t column, size_t row) const
{
    static const std::string kEmpty;
    if (column >= columns_ || row >= rows_.size()) {
        throw engine::ArgumentException("the cell [" + std::to_string(column) + ", " + std::to_string(row)
            + "] lies outside the grid of " + std::to_string(columns_) + " columns and "
            + std::to_string(rows_.size()) + " rows");
    }
    const std::vector<std::string>& cells = rows_[row];
    return column < cells.size() ? cells[column] : kEmpty;
}

std::vector<std::string> CSVReader::SplitCSVLine(std::string_view csvLine)
{
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < csvLine.size()) {
        const char c = csvLine[at];
        if (EndsField(c)) {
            // An empty field; a comma is taken with it, and after a line break the scan moves one on.
            fields.emplace_back();
            ++at;
            continue;
        }
        size_t end = std::string_view::npos;
        if (c == '"') {
            end = QuotedFieldEnd(csvLine, at);
        }
        if (end != std::string_view::npos) {
            fields.emplace_back(csvLine.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            end = at;
            while (end < csvLine.size() && !EndsField(csvLine[end])) {
                ++end;
            }
            fields.emplace_back(csvLine.substr(at, end - at));
            at = end;
        }
        if (at < csvLine.size() && csvLine[at] == ',') {
            ++at;
        }
    }
    return fields;
}

CSVGrid CSVReader::SplitCSVGrid(std::string_view csvText)
{
    std::vector<std::vector<std::string>> rows;
    size_t columns = 0;
    size_t start = 0;
    while (true) {
        const size_t feed = csvText.find('\n', start);
        const std::string_view line
            = csvText.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        std::vector<std::string> fields = SplitCSVLine(line);
        for (std::string& field : fields) {
            field = WithSingleQuotes(field);
        }
        columns = std::max(columns, fields.size());
        rows.push_back(std::move(fields));
        if (feed == std::string_view::npos) {
            break;
        }
        start = feed + 1;
    }
    return CSVGrid(columns, std::move(rows));
}

void CSVReader::DebugOutputGrid(const CSVGrid& grid)
{
    std::string text;
    for (size_t row = 0; row < grid.GetLength(1); ++row) {
        for (size_t column = 0; column < grid.GetLength(0); ++column) {
            text += grid(column, row);
            text += '|';
        }
        text += '\n';
    }
    engine::Debug::Log(text);
}

} // namespace Zarvo
