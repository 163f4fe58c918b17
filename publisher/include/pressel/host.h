// Functions that the engine exports to host programs.
#pragma once

#include <string>

#include "pressel/run.h"

// The product name that a run of the job reports.
std::wstring sGetPublisherName(const SPublish& job);
