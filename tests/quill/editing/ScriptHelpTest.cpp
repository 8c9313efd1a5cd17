// The script commands' table: what `quill script --help` prints, and the
// README's table of script commands, which must say the same.
#include "host/cli/commands/CommandLine.h"
#include "host/cli/commands/ScriptSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Row = std::pair<std::string, std::string>;  // usage, effect

// A cell of a markdown table as plain text: without code marks, with "\|" as "|".
std::string Plain(std::string cell)
{
    std::string plain;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '`')
            continue;
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|')
            ++i;
        plain += cell[i];
    }
    return plain;
}

// The cells of a table row "| a | b |", split at every "|" that is not "\|".
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|' && line[i - 1] != '\\') {
            cells.push_back(Plain(cell.substr(1, cell.size() - 2)));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

// The rows of the README's table of script commands.
std::vector<Row> ReadmeRows()
{
    const char* source = std::getenv("QUILL_SOURCE_DIR");
    std::ifstream readme(std::string(source != nullptr ? source : ".") + "/README.md");
    std::vector<Row> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "| command | effect; output |") {
            inTable = true;
            std::getline(readme, line);  // the rule under the header
            continue;
        }
        if (inTable && line.rfind("| ", 0) != 0)
            break;
        if (inTable) {
            const std::vector<std::string> cells = Cells(line);
            rows.emplace_back(cells.at(0), cells.at(1));
        }
    }
    return rows;
}

TEST(ScriptHelp, TheReadmeTableListsTheCommandsOfTheTable)
{
    std::vector<Row> table;
    for (const auto& row : cli::ScriptSession::Commands())
        table.emplace_back(std::string(row.usage), std::string(row.effect));
    EXPECT_EQ(ReadmeRows(), table);
}

TEST(ScriptHelp, RowsOfOneCommandShareItsHandler)
{
    const auto rows = cli::ScriptSession::Commands();
    for (const auto& row : rows) {
        EXPECT_EQ(row.usage.substr(0, row.name.size()), row.name);
        for (const auto& other : rows)
            EXPECT_TRUE(other.name != row.name || other.run == row.run) << row.usage << " / " << other.usage;
    }
}

TEST(ScriptHelp, ScriptHelpPrintsEveryUsageAndEffect)
{
    std::ostringstream printed;
    std::streambuf* before = std::cout.rdbuf(printed.rdbuf());
    const int status = cli::RunCommandLine({"script", "--help"});
    std::cout.rdbuf(before);
    ASSERT_EQ(status, 0);
    for (const auto& row : cli::ScriptSession::Commands())
        EXPECT_NE(printed.str().find("  " + std::string(row.usage) + "\n      " + std::string(row.effect) + "\n"),
                  std::string::npos)
            << row.usage;
}

}  // namespace
