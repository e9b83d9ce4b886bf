#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a differential run did, for the message of the first difference it
// meets: the seed, the files it started from and the latest steps.
class RunLog {
public:
    explicit RunLog(std::uint32_t seed) : m_seed(seed) {}

    // A new start from these files; the steps before it no longer matter.
    void Start(const std::string& files);
    void Step(std::string description);
    std::string Trail() const;

private:
    std::uint32_t m_seed;
    std::string m_files;
    std::vector<std::string> m_steps;
};
