// A thread of its own for the loads of the module parse, one beside each
// thread that parses. The tree of a module lives only during its parse, the
// module's element objects much longer; made on one thread, the trees fill
// the holes between the objects of the modules before and are scattered,
// so that every walk, every allocation and the freeing of the tree slow
// down. Made on the load thread, a tree takes its memory from that thread's
// heap, apart from the objects. The calling thread waits for the load: the
// two never run at once, and the document moves to the caller whole.
#pragma once

#include <functional>

namespace pressel_mod {
// Runs the job on the load thread of the calling thread (started at the
// first call, ended with the calling thread, started anew in a process
// forked from it) and waits for it; what the job throws is thrown here.
void RunOnLoadThread(const std::function<void()>& job);
}  // namespace pressel_mod
