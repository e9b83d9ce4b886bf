#pragma once

#include <optional>
#include <string>

// A scenario's folder of its own, with the files the program reads and
// writes there. It goes with the object, unless the scenario failed or was
// skipped: then it stays for a look, and says where it is.
class ScenarioFolder {
public:
    ScenarioFolder();
    ~ScenarioFolder();
    ScenarioFolder(const ScenarioFolder&) = delete;
    ScenarioFolder& operator=(const ScenarioFolder&) = delete;

    const std::string& Name() const { return m_name; }
    std::string Path(const std::string& file) const;
    void WriteFile(const std::string& file, const std::string& bytes) const;
    std::optional<std::string> ReadFile(const std::string& file) const;
    // Waits until `file` holds exactly `bytes`; if it does not come to
    // that, what it holds instead, readably.
    std::optional<std::string> WaitForFile(const std::string& file, const std::string& bytes) const;

private:
    std::string m_name;
};
