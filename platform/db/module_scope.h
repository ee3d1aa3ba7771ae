// The module whose code made a database component or a query. Each of the
// suite's libraries keeps its own names: a query looks for its database
// among the components of its own module first, so a host's component of the
// same name never takes over a loaded module's queries.
#pragma once

// Every shared object (the program, each library) has its own hidden
// __dso_handle; its address tells the objects of a process apart. The
// constructors below take it as a default argument, which is evaluated in
// the caller's code, so a component belongs to the module that built it.
extern "C" __attribute__((visibility("hidden"))) void* __dso_handle;

namespace dbe {

/// Identifies one shared object of the process (nullptr: none in particular).
using ModuleId = const void*;

}  // namespace dbe

/// The module whose code is being compiled.
#define DBE_THIS_MODULE (static_cast<::dbe::ModuleId>(&__dso_handle))
