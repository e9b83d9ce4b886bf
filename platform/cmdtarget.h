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

    // A command handler ran out of memory and ended there: tells the user.
    // The command's failure message where it has one, else that memory ran
    // short.
    virtual void OnMemoryShortage(unsigned id);

protected:
    // Each class with handlers overrides this to return its ClassHandlerMap().
    virtual const HandlerMap& GetHandlerMap() const { return ClassHandlerMap(); }

    // Searches this object's own tables only, most derived class first. A
    // handler that runs out of memory ends there: a command is reported, a
    // rule grays its item.
    bool DispatchToOwnTables(unsigned id, CmdRequest request, CCmdUI* state);
};

} // namespace platform
