#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"

// A window as the compositor lists it.
struct CompositorWindow {
    std::string title;
    bool focused = false;
};

// A headless Wayland compositor of its own (sway) for one scenario, and the
// person at it: keys through a virtual keyboard (wtype), windows from the
// compositor's tree (swaymsg), pictures of the screen (grim). Everything
// goes when the object goes.
class WaylandSession {
public:
    // Logs go into `folder`.
    explicit WaylandSession(const std::string& folder);
    ~WaylandSession();

    // Empty when the compositor runs; else why not.
    const std::string& Failure() const { return m_failure; }
    // The environment a Qt program is started with to show here.
    const Environment& ClientEnvironment() const { return m_client; }

    // Keys in the acceptance scenarios' names, e.g. "ctrl+shift+o", "F3",
    // "Return", "alt+y"; several, separated by spaces, in one go.
    void Press(const std::string& keys) const;
    void Type(const std::string& text) const;

    std::vector<CompositorWindow> Windows() const;
    // Saves a picture of the screen as `path`.
    bool TakePicture(const std::string& path) const;

private:
    CommandResult Run(const std::vector<std::string>& command) const;
    bool Start(const std::string& folder);

    std::string m_failure;
    std::string m_runtimeFolder;
    std::string m_errorLog;
    Environment m_client;
    std::unique_ptr<BackgroundProcess> m_compositor;
};
