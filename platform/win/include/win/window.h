// Window handles and synchronous window messages, in place of Win32 windows.
//
// A window is a receiver: a function registered under a new handle. Sending a
// message calls the receiver of the handle synchronously on the sender's
// thread and returns its result, as SendMessageW does for a window of the
// calling thread. A null handle, or one that is not (or no longer) registered,
// does nothing and returns 0.
//
// Thread safety: registration, removal and sending may run on any thread. A
// receiver that is removed while a message is being delivered to it still
// completes that call; later sends find nothing. A receiver may send messages
// itself (also to its own handle).
#pragma once

#include <cstdint>
#include <functional>

#include "win/types.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr UINT WM_USER = 0x0400;

// What a window does with a message.
using FWindowReceiver = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

// Registers a receiver and returns its new handle; never null. An empty
// receiver gets a handle that swallows every message.
HWND hCreateWindowReceiver(FWindowReceiver receiver);

// Removes the receiver of a handle; false when the handle was not registered.
bool oDestroyWindowReceiver(HWND window);

// True while a receiver is registered under the handle.
bool IsWindow(HWND window);

// Calls the receiver of the handle and returns its result; 0 for a null or
// unknown handle.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
