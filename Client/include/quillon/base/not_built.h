// A step that a later part of the client builds: warns "<name>: not built yet".
#pragma once

void WarnNotBuiltYet(const char* name);

