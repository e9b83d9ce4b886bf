/*
 * Prepares the environment and argument arrays for starting a child process.
 */
#include "spawnarguments.h"

#include <algorithm>

extern char** environ;

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& set,
                                         const std::vector<std::string>& unset)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Names in `set` are left out here, so each goes in once below: with A=2 set, the
        // inherited "A=1" is dropped and only "A=2" passes.
        if (!set.contains(name) && std::find(unset.begin(), unset.end(), name) == unset.end())
            entries.push_back(text);
    }
    for (const auto& [name, value] : set)
        entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> ExecPointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    // exec finds the end of the array by this null.
    pointers.push_back(nullptr);
    return pointers;
}
