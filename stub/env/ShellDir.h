// ShellDir.h - module ShellDir: the shell folders of the user and of all
// users, each with the fall-backs that apply when the shell gives nothing.
//
// The shell functions are newer than some of the Windows versions the
// launcher runs on, so both are bound by name from the system folder on each
// call: "SHGetFolderPathA" of "SHFolder.dll" and "SHGetSpecialFolderPathA" of
// "shell32.dll". A missing library or function means the fall-back applies.
//
// Every getter takes `trailing`: set, the result ends with exactly one
// backslash; not set, a final backslash is removed (Utils::SetTrailingBackslash).
// An empty result stays empty either way. Nothing is cached: each call asks
// the system again. "Exists" below means: not empty and an existing folder.
#pragma once

#include <windows.h>

#include <string>

namespace ShellDir {

// How the module finds a function of a system library: its address, or
// nullptr when the library or the function is missing.
using Binder = FARPROC (*)(const char* library, const char* function);

// Replaces the binder (a test makes "SHFolder.dll" absent with it); nullptr
// restores the system binder (SystemLibrary::Bind). Returns the binder that
// was in place.
Binder SetBinder(Binder binder);

// "SHGetFolderPathA" (no window, `folderId`, no token, flags 0) into a
// zero-filled buffer of 1025 characters: the path when the call returns 0,
// otherwise (or without the function) the empty text.
std::string GetShellFolder(int folderId);

// "SHGetSpecialFolderPathA" (no window, `folderId`, no creation): the path
// when the call returns non-zero, otherwise the empty text.
std::string GetSpecialFolder(int folderId);

// The Windows folder, "\Profiles\" and the registered owner of Windows,
// when that folder exists; otherwise the Windows folder.
std::string GetProfileFolder(bool trailing);

// Folder part of `path` without its trailing backslash ("C:\ProgramData"
// gives "C:").
std::string ParentFolder(const std::string& path);

// First source, then the fall-back (a fall-back is not checked unless a
// second one is named):
// CSIDL_PERSONAL exists: its parent; else the profile folder.
std::string GetUserDir(bool trailing);
// As GetUserDir, then the parent of that when the first parent exists;
// else the profile folder.
std::string GetDocumentsAndSettingsDir(bool trailing);
// CSIDL_COMMON_APPDATA exists: its parent; else the Windows folder.
std::string GetAllUsersDir(bool trailing);
// CSIDL_APPDATA exists; else profile folder + "\Application Data".
std::string GetUserAppDataDir(bool trailing);
// CSIDL_LOCAL_APPDATA exists; else profile folder + "\Application Data".
std::string GetUserLocalAppDataDir(bool trailing);
// CSIDL_COMMON_APPDATA exists; else Windows folder + "\Application Data".
std::string GetAllUsersAppDataDir(bool trailing);
// CSIDL_PERSONAL exists; else profile folder + "\My Documents".
std::string GetMyDocumentsDir(bool trailing);
// CSIDL_COMMON_DOCUMENTS exists; else Windows folder + "\Documents".
std::string GetAllUsersDocumentsDir(bool trailing);
// CSIDL_STARTMENU exists; else user folder + "\Start Menu" when that
// exists; else all-users folder + "\Start Menu".
std::string GetUserStartMenuDir(bool trailing);
// CSIDL_COMMON_STARTMENU exists; else all-users folder + "\Start Menu".
std::string GetAllUsersStartMenuDir(bool trailing);
// CSIDL_PROGRAMS exists; else user folder + "\Start Menu\Programs" when
// that exists; else all-users folder + "\Start Menu\Programs".
std::string GetUserStartProgramMenuDir(bool trailing);
// CSIDL_COMMON_PROGRAMS exists; else all-users folder + "\Start Menu\Programs".
std::string GetAllUsersStartProgramMenuDir(bool trailing);
// CSIDL_DESKTOPDIRECTORY exists; else user folder + "\Desktop" when that
// exists; else all-users folder + "\Desktop".
std::string GetUserDesktopDir(bool trailing);
// CSIDL_COMMON_DESKTOPDIRECTORY exists; else all-users folder + "\Desktop".
std::string GetAllUsersDesktopDir(bool trailing);

}  // namespace ShellDir
