/*
 * Gathers figures by name and size and prints them as one aligned table. Record finds or adds a
 * row and fills one of its cells; Print gives a column to each size found in the rows. Benchmarks
 * share the table behind Goals, so runs at different sizes fill the same rows.
 */
#include "goaltable.h"

#include <algorithm>
#include <cstdio>
#include <set>

void GoalTable::Record(const std::string& figure, const std::string& limit, int items, const std::string& shown,
                       bool met)
{
    // The name alone picks the row: a known figure keeps the limit it was first given, and rows
    // print in the order they were first recorded.
    auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.figure == figure; });
    if (row == m_rows.end())
        row = m_rows.insert(m_rows.end(), Row{figure, limit, {}});
    row->cells[items] = Cell{shown, met};
}

void GoalTable::Print() const
{
    if (m_rows.empty())
        return;
    // The set merges and sorts the sizes: rows holding 100000 and 1000, 100000 give the columns
    // 1000 and 100000.
    std::set<int> sizes;
    for (const Row& row : m_rows) {
        for (const auto& [items, cell] : row.cells)
            sizes.insert(items);
    }
    std::printf("\nFigures beside their limits (a * marks one not met):\n");
    std::printf("%-52s", "figure");
    for (const int items : sizes)
        std::printf(" | %-36s", (std::to_string(items) + " items").c_str());
    std::printf(" | limit\n");
    for (const Row& row : m_rows) {
        std::printf("%-52s", row.figure.c_str());
        for (const int items : sizes) {
            const auto cell = row.cells.find(items);
            // A size this row lacks prints as a blank cell, which keeps later columns in line.
            const std::string shown =
                cell == row.cells.end() ? "" : cell->second.shown + (cell->second.met ? "" : " *");
            std::printf(" | %-36s", shown.c_str());
        }
        std::printf(" | %s\n", row.limit.c_str());
    }
}

GoalTable& Goals()
{
    static GoalTable table;
    return table;
}

std::string Duration(double seconds)
{
    // The unit is chosen before rounding: 0.0123 gives "12.3 ms", while 0.99996 is still below 1
    // and gives "1000.0 ms".
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f us", seconds * 1e6);
    return text;
}

std::string Ratio(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", ratio);
    return text;
}

std::string Megabytes(double bytes)
{
    char text[32];
    // Decimal megabytes, rounded to whole ones: 1048576 bytes give "1 MB" and 400000 give "0 MB".
    std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    return text;
}
