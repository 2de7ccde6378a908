// The application object of a program whose main window is a modal dialog.
#pragma once

#include <windows.h>

class TDialogApp {
public:
    // name is the program's name, the title of its message boxes.
    TDialogApp(HINSTANCE instance, const char* name) : instance_(instance), name_(name) {}
    virtual ~TDialogApp() = default;
    TDialogApp(const TDialogApp&) = delete;
    TDialogApp& operator=(const TDialogApp&) = delete;

    // Readies the controls that dialogs use, then runs InitInstance. Returns
    // the process exit code.
    int Run();

    HINSTANCE Instance() const { return instance_; }
    const char* Name() const { return name_; }

protected:
    // Builds the main dialog and runs it until it closes. Returns the process
    // exit code.
    virtual int InitInstance() = 0;

private:
    HINSTANCE instance_;
    const char* name_;
};
