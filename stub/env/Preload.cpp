// Preload.cpp - module Win64: the start-up object of a program that loads
// system libraries. Built as an object library, so a program that links it
// always carries the object, without a call into this file.
#include <windows.h>

#include "base/SystemLibrary.h"
#include "env/Win64.h"

namespace {

// Before the program's main function: the library search narrowed to the
// system folder, then PreloadLibraries, so that a DLL a system library
// loads later by name cannot come from the program's folder either.
struct Preloader {
    Preloader() {
        SystemLibrary::HardenSearchPath();
        Win64::PreloadLibraries();
    }
};
const Preloader preloader;

}  // namespace
