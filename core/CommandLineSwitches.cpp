/*
 * Recognises COM switches, either by searching a raw command line or by testing arguments that are
 * already split.
 */
#include "core/CommandLineSwitches.h"

#include "platform/sys/Text.h"

ServerSwitch FindServerSwitch(std::string_view cmdLine)
{
    for (size_t at = cmdLine.find_first_of("-/"); at != std::string_view::npos;
         at = cmdLine.find_first_of("-/", at + 1)) {
        // The token runs to the end of the line: in "/x -RegServer" the first token "x -RegServer"
        // matches nothing, then the search moves on to the "-" and finds RegServer.
        std::string_view token = cmdLine.substr(at + 1);
        if (platform::EqualsNoCase(token, "UnregServer")) return ServerSwitch::UnregServer;
        if (platform::EqualsNoCase(token, "RegServer")) return ServerSwitch::RegServer;
    }
    return ServerSwitch::None;
}

bool IsStartedByCom(std::span<const std::string> args)
{
    for (const std::string& arg : args) {
        if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/')) continue;
        std::string_view name = std::string_view(arg).substr(1);
        if (platform::EqualsNoCase(name, "Embedding") || platform::EqualsNoCase(name, "Automation")) return true;
    }
    return false;
}
