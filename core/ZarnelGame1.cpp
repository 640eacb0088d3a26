// The program ZarnelGame1: a COM local server that the lobby starts, and the game window.

#include "core/CTaveloApp.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // As the framework does: ExitInstance follows a failed start as well.
    if (!theApp.InitInstance()) return theApp.ExitInstance();
    return theApp.Run();
}
