// SystemLibrary.h - the one way the programs load a library or bind a
// function by name at run time.
//
// A library is always loaded from the system folder by its full path, never
// by bare name: the launcher runs elevated from wherever the user saved it
// (typically Downloads), and a bare name would let a DLL planted beside it
// run with administrator rights. Functions of newer Windows versions are
// bound by name so the programs still load on older ones; a missing library
// or function means the feature is unavailable, never an error.
#pragma once

#include <windows.h>

namespace SystemLibrary {

// Full path of `name` in the system folder ("C:\Windows\system32\name").
// Writes at most `size` characters including the NUL into `path`; returns
// false (and leaves `path` empty when size > 0) when the system folder is
// unknown or the result does not fit.
bool PathOf(const char* name, char* path, unsigned size);

// Loads `name` from the system folder (a module already loaded under that
// path is shared, not loaded twice). Returns nullptr when the library is
// missing or cannot be loaded. Each successful call takes a reference of its
// own: a caller may give it back with FreeLibrary, otherwise the library
// stays loaded for the life of the process.
HMODULE Load(const char* name);

// Function `function` of system library `library`, loaded with Load().
// Returns nullptr when either is missing.
FARPROC Bind(const char* library, const char* function);

// Bind() cast to the function type the caller expects.
template <class Fn>
Fn BindAs(const char* library, const char* function) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Bind(library, function)));
}

// Function `function` of `library` as the program already has it loaded (a
// static import, which the system resolves from the known DLLs or side by
// side through the manifest, as for comctl32 version 6). Never loads
// anything; returns nullptr when no module of that name is loaded or the
// function is missing.
FARPROC BindLoaded(const char* library, const char* function);

// BindLoaded() cast to the function type the caller expects.
template <class Fn>
Fn BindLoadedAs(const char* library, const char* function) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(BindLoaded(library, function)));
}

// Restricts the process's library search to the system folder where the
// system offers it (SetDefaultDllDirectories, SetDllDirectoryA("") bound by
// name); call first thing at start-up. On systems without these calls
// nothing changes.
void HardenSearchPath();

}  // namespace SystemLibrary
