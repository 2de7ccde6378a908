// Win64.h - module Win64: does the launcher run on 64-bit Windows, and which
// registry view do the folder lookups use. Every function of the 64-bit
// interface is bound by name at run time, so the launcher still starts on
// Windows versions that lack them.
//
// PreloadLibraries loads "shell32.dll", "USP10.dll", "MSLS31.dll" and
// "RICHED32.DLL" from the system folder. A program that links the object
// library stub_env_preload (env/Preload.cpp) runs it, after
// SystemLibrary::HardenSearchPath, before its main function.
#pragma once

#include <windows.h>

namespace Win64 {

// The registry view flag for registry reads that take no explicit view:
// false, so a 32-bit launcher on 64-bit Windows sees the 32-bit view (for
// example the program-files folder of 32-bit programs).
constexpr bool kUse64BitRegistryView = false;
inline bool Use64BitRegistryView() { return kUse64BitRegistryView; }

// True only when all of these hold (settled once, then kept):
// 1. "GetNativeSystemInfo" exists in kernel32.dll (it is called once);
// 2. "IsWow64Process" exists and reports that this process runs under WOW64;
// 3. "Wow64DisableWow64FsRedirection" and "Wow64RevertWow64FsRedirection"
//    exist in kernel32.dll;
// 4. "GetSystemWow64DirectoryA" exists in kernel32.dll and "RegDeleteKeyExA"
//    in advapi32.dll.
// The functions of 3 and 4 are only looked up, never called. A 64-bit build
// is no WOW64 process and therefore answers false.
bool Is64BitWindows();

// Where Is64BitWindows looks functions up: the address of `function` in the
// module `module`, or nullptr. The program's own finder is
// SystemLibrary::Bind (the system folder's library).
using FunctionFinder = FARPROC (*)(const char* module, const char* function);

// The four tests of Is64BitWindows with the given finder, asking about
// `process`; not cached. For tests of the rules.
bool Evaluate64BitWindows(FunctionFinder find, HANDLE process);

// Loads the four libraries named above, in that order, each from the system
// folder by full path (never beside the launcher), with the system's
// "file not found" error box suppressed (SEM_NOOPENFILEERRORBOX); the
// previous error mode is restored afterwards. Failures are ignored; loaded
// libraries stay loaded. Calling it again only loads the libraries again (a
// no-op for the system).
void PreloadLibraries();

}  // namespace Win64
