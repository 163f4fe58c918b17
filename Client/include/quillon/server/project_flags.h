// The open project's flag word.
#pragma once

// Reads the flag word from the server into the open project; 0 and false on
// failure.
bool oRefreshProjectFlags();
