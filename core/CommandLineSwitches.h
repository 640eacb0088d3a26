#pragma once
// The program's command-line switches.

#include <span>
#include <string>
#include <string_view>

enum class ServerSwitch { None, RegServer, UnregServer };

// The first switch (the text after a '-' or '/') that equals, without regard to case, a
// registration switch together with the whole rest of the line: "-RegServer extra" names
// none.
ServerSwitch FindServerSwitch(std::string_view cmdLine);

// The framework's test of the COM switches: an argument "-Embedding" or "/Automation" (any
// case) means COM started the program.
bool IsStartedByCom(std::span<const std::string> args);
