#pragma once

#include "winapp.h"

// The application: starts the editor as its one modal window and ends when
// the editor closes. It also answers the About command the editor leaves to it.
class CParlendoApp : public platform::CWinApp {
public:
    bool InitInstance() override;

    void OnAppAbout();

    static const platform::HandlerMap& ClassHandlerMap();

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }
};
