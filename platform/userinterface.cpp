/*
 * Holds the one process-wide interface pointer; InstallUi sets it without taking ownership, and
 * must run before Ui.
 */
#include "userinterface.h"

#include <cassert>

namespace platform {

namespace {
UserInterface* g_ui = nullptr;
} // namespace

UserInterface& Ui()
{
    assert(g_ui && "no user interface installed");
    return *g_ui;
}

void InstallUi(UserInterface* ui)
{
    g_ui = ui;
}

} // namespace platform
