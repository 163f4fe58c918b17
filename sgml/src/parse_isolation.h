// Where a parse runs: under the library's parse lock, on a helper thread that
// cannot open sockets and whose messages are in English.
#pragma once

#include <ParserEventGeneratorKit.h>

#include <functional>
#include <memory>
#include <mutex>

namespace parsimo_detail {

// The lock every parse holds; the environment is also changed under it.
std::recursive_mutex& rParseLock();

// A new kit, made under the parse lock with the environment the calling
// thread asked for: the XML settings while it holds a CParserEnviron(true),
// none otherwise, whatever other threads hold.
std::unique_ptr<ParserEventGeneratorKit> pCMakeKit();

// Runs body under the parse lock on an isolated helper thread and waits;
// an exception thrown by body is rethrown here. Called again from inside a
// body, it runs inline on the same thread. Throws CVXExceptionW 39036 when
// the thread cannot be isolated.
void RunIsolated(const std::function<void()>& body);

}  // namespace parsimo_detail
