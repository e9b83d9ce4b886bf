#pragma once

#include <map>
#include <string>
#include <vector>

// What posix_spawn takes to start a test's child: this process's environment
// with `set` put on top and `unset` taken out, and any list of strings as
// the null-ended pointer array exec wants.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& set,
                                         const std::vector<std::string>& unset = {});
// Pointers into `strings`, which must outlive them.
std::vector<char*> ExecPointers(std::vector<std::string>& strings);
