// Starting a program that nobody waits for.
#pragma once

#include <string>
#include <vector>

// Runs `program` with exactly these arguments (argv[0] first) and the
// caller's environment, never through a shell, detached so that it leaves no
// zombie behind, its standard streams on /dev/null. True when the program
// was executed.
bool oLaunchDetached(const std::string& program, const std::vector<std::string>& args);
