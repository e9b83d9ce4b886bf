#pragma once

#include <map>
#include <string>
#include <vector>

// The figures of one run beside their limits, printed as one table when the
// run ends: a row per figure, a column per size of file.
class GoalTable {
public:
    // What `figure` came to at `items`: the text shown, and whether it is
    // within the limit. A figure measured again replaces the earlier one.
    void Record(const std::string& figure, const std::string& limit, int items, const std::string& shown, bool met);
    void Print() const;

private:
    struct Cell {
        std::string shown;
        bool met;
    };
    struct Row {
        std::string figure;
        std::string limit;
        std::map<int, Cell> cells;
    };

    std::vector<Row> m_rows;
};

// The table of this run.
GoalTable& Goals();

// "12.3 ms", "1.23 s" or "45 us", as suits the value.
std::string Duration(double seconds);
// "2.1x".
std::string Ratio(double ratio);
// "123 MB".
std::string Megabytes(double bytes);
