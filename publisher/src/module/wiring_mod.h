// Whether a module is wiring data: the modules a run with wiring data
// publishes through the wiring tables rather than as modules of their own.
#pragma once

class CMod;

// True for a wiring module, or a container whose first bound reference is
// one; false for null.
bool oIsWiringMod(const CMod* module);
