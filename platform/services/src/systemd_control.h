#pragma once

#include <memory>

#include "services/services.h"

// The service manager of the system bus; not connected when there is none.
std::unique_ptr<IServiceControl> pOpenSystemdControl();
