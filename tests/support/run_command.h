#pragma once
// Runs a shell command for the tests that start real programs (the herodrive binary, cmake).
#include <string>

namespace testing_support {

struct CommandResult {
    int status = -1;    // the exit status, or -1 when the command did not exit normally
    std::string output; // standard output and standard error together
};

// Runs `command` through the shell with standard error joined to standard output.
CommandResult RunCommand(const std::string& command);

} // namespace testing_support
