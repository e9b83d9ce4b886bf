/*
 * Gives a scenario a fresh folder under the temporary directory and reads, writes and compares
 * whole files in it byte for byte. The destructor asks GoogleTest how the current test stands to
 * decide whether the folder is deleted, so a failure has to be recorded before the object goes.
 */
#include "scenariofolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "waiting.h"

namespace {

std::string NewFolder()
{
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/parlendo-acceptance-XXXXXX";
    // mkdtemp creates the folder and replaces the six X's in place, so `pattern` then holds its
    // real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the scenario");
    return pattern;
}

// Bytes as a C string literal would show them, so that line ends and odd
// bytes can be told apart in a failure.
std::string Visible(const std::string& bytes)
{
    std::ostringstream out;
    out << '"';
    for (const char c : bytes) {
        // Where char is signed, the byte 0xC3 would be negative and print as ffffffc3; through
        // unsigned char it shows as \xc3.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            out << "\\r";
        else if (c == '\n')
            out << "\\n";
        else if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (byte < 0x20 || byte >= 0x7f)
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(byte) << std::dec;
        else
            out << c;
    }
    out << '"';
    return out.str();
}

} // namespace

ScenarioFolder::ScenarioFolder() : m_name(NewFolder()) {}

ScenarioFolder::~ScenarioFolder()
{
    if (!testing::Test::HasFailure() && !testing::Test::IsSkipped())
        std::filesystem::remove_all(m_name);
    else
        std::cerr << "The scenario's files and logs: " << m_name << '\n';
}

std::string ScenarioFolder::Path(const std::string& file) const
{
    return m_name + "/" + file;
}

void ScenarioFolder::WriteFile(const std::string& file, const std::string& bytes) const
{
    // The temporary stream is closed at the end of this statement, so the bytes have been handed
    // to the system before the caller goes on.
    std::ofstream(Path(file), std::ios::binary) << bytes;
}

std::optional<std::string> ScenarioFolder::ReadFile(const std::string& file) const
{
    std::ifstream in(Path(file), std::ios::binary);
    // A missing file gives nothing, while an empty one gives an empty string, so the two stay
    // distinct in comparisons.
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<std::string> ScenarioFolder::WaitForFile(const std::string& file, const std::string& bytes) const
{
    // A file that is absent or only half written is simply unequal and gets read again.
    if (WaitUntil([&] { return ReadFile(file) == bytes; }))
        return std::nullopt;
    // Read once more after the wait, so the message may show a later state than the last
    // comparison saw.
    const std::optional<std::string> found = ReadFile(file);
    return "The file " + file + " should hold " + Visible(bytes) + "\nbut holds "
           + (found ? Visible(*found) : std::string("nothing (there is no such file)"));
}
