#pragma once

#include "handlermap.h"

namespace platform {

// What a command target is asked along its route.
enum class CmdRequest {
    Command, // run the command's handler
    Update,  // let the update handler set the state of the command's item
    Probe,   // only tell whether a command handler exists; nothing runs
};

// Anything that handles commands through a handler table: windows and the
// application object.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Offers a request to this target's route; true when a handler took it.
    virtual bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI* state);

    static const HandlerMap& ClassHandlerMap();

protected:
    // Each class with handlers overrides this to return its ClassHandlerMap().
    virtual const HandlerMap& GetHandlerMap() const { return ClassHandlerMap(); }

    // Searches this object's own tables only, most derived class first.
    bool DispatchToOwnTables(unsigned id, CmdRequest request, CCmdUI* state);
};

} // namespace platform
