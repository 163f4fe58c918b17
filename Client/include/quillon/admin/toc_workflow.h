// What the TOC administration's "Open activities" and "History" buttons
// open for its marked TOCs (the TOC administration calls these when it is
// built).
#pragma once

#include <cstdint>
#include <vector>

#include "fenestra/wnd.h"

// The open activities with the TOCs' entries selected; true when a step was
// sent (the caller refreshes its views).
bool oShowTocWfTodo(const std::vector<std::uint32_t>& tocIds, CWnd* parent);
// The workflow history of the TOCs.
void ShowTocWfHistory(const std::vector<std::uint32_t>& tocIds, CWnd* parent);
