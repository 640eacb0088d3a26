// The program ZarnelGame1: a COM local server that the lobby starts, and the game window.

#include "core/CTaveloApp.h"
#include "shell/frame/CAppShell.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // The game window: what ShowWindow opens.
    CAppShell shell(theApp);
    theApp.SetShell(&shell);
    // As the framework does: ExitInstance follows a failed start as well.
    const int nExitCode = theApp.InitInstance() ? theApp.Run() : theApp.ExitInstance();
    theApp.SetShell(nullptr);
    return nExitCode;
}
