#include "cmdtarget.h"

#include "cmdui.h"
#include "memoryshortage.h"
#include "winapp.h"

namespace platform {

const HandlerMap& CCmdTarget::ClassHandlerMap()
{
    static const HandlerMap map;
    return map;
}

bool CCmdTarget::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI* state)
{
    return DispatchToOwnTables(id, request, state);
}

bool CCmdTarget::DispatchToOwnTables(unsigned id, CmdRequest request, CCmdUI* state)
{
    const auto kind = request == CmdRequest::Update ? HandlerMap::Kind::Update : HandlerMap::Kind::Command;
    const HandlerMap::Entry* entry = GetHandlerMap().Find(kind, id);
    if (!entry)
        return false;
    if (request == CmdRequest::Probe)
        return true;
    const bool completed = CompleteOrReport([&] { entry->call(*this, id, state); },
                                            [&] {
                                                if (request == CmdRequest::Command)
                                                    OnMemoryShortage(id);
                                                else if (state)
                                                    state->Enable(false);
                                            });
    if (!completed)
        return true;
    // A handler that declines an update request lets the search go on.
    if (request == CmdRequest::Update && state && state->m_bContinueRouting) {
        state->m_bContinueRouting = false;
        return false;
    }
    return true;
}

void CCmdTarget::OnMemoryShortage(unsigned)
{
    AfxMessageBox(MemoryShortageText(), MB_OK, MemoryShortageDetail());
}

} // namespace platform
