#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "process.h"

// An object of the program as a screen reader has it over AT-SPI.
struct AccessibleObject {
    std::string role;
    std::string name;
    std::string description;
    std::string text; // what an edit holds
};

// What a screen reader learns of the program: a session bus of the
// scenario's own, on which the program's accessibility meets AT-SPI, read
// through screenreader.py (pyatspi).
class ScreenReader {
public:
    // `display`: the X display's environment; logs go into `folder`.
    ScreenReader(const Environment& display, const std::string& folder);

    // Empty when the bus is there; else why not.
    const std::string& Failure() const { return m_failure; }
    // The environment a program is started with to be read here.
    const Environment& ProgramEnvironment() const { return m_environment; }

    // The object with the keyboard focus, if the program has one.
    std::optional<AccessibleObject> Focused() const;
    // Every object of the program's windows.
    std::vector<AccessibleObject> Objects() const;

    // From now on, what the reader hears said of names and descriptions
    // as they change.
    void Listen();
    // Whether the reader heard a change whose new text holds `text`
    // (waiting a while for it).
    bool Heard(const std::string& text) const;
    // Everything heard so far, a line each.
    std::string HeardSoFar() const;

private:
    CommandResult Ask(const std::string& question) const;

    std::string m_folder;
    std::string m_failure;
    Environment m_environment;
    std::unique_ptr<BackgroundProcess> m_bus;
    std::unique_ptr<BackgroundProcess> m_listener;
};
