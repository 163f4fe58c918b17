// The operations of the file, text and link commands by command id.
#pragma once

#include <string>
#include <vector>

// Runs the operation of the command; false (result untouched) when the id
// is not one of these commands.
bool oRunFileCommand(int id, const std::vector<std::string>& arguments, bool& result);
