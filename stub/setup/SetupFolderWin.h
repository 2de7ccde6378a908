// SetupFolderWin.h - module StubSetup: the launcher's SETUP folder, its
// temporary folder in the system's temporary folder (see SetupFolder.h
// for the name). It belongs to the process: made fresh on first use, removed
// at the end of a launch and again when the main window goes.
//
// Two launchers with the same time of day (a copy keeps its time) arrive at
// the same name. The folder of a live launch therefore carries an ownership
// mark, the file kOwnerMarkName held open by its launcher without delete
// sharing and deleted by the system when that handle closes (also when the
// launcher dies). No launcher deletes a folder whose mark another holds: it
// takes the next free name (SetupFolderCandidate) instead.
#pragma once

#include <string>

namespace StubSetup {

// The ownership mark's file name inside the SETUP folder.
constexpr const char kOwnerMarkName[] = "~SetupOwner.lck";

// The SETUP folder's path without a trailing backslash: the folder this
// process uses, or, before its first GetSetupFolder, the first name it would
// try (SetupFolderName of the running executable's modification time);
// nothing is created. Empty when the temporary folder is unknown.
std::string SetupFolderPath();

// The SETUP folder, ready for use and marked as this process's. On the
// first call (and after DeleteSetupFolder) the names of SetupFolderCandidate
// are tried in order: a launcher that runs from inside one of them (the
// spanned-media relaunch copy, put there by its first launcher) takes that
// folder as it is and marks it once the first launcher has let go; otherwise
// the first name this process can create new is taken: the folder is made
// with the access list of Files::CreatePrivateFolder. A name that exists
// already is never used: a folder there that no live launcher marks (left by
// a crashed run, or planted) is deleted, a link there is removed as a link,
// and the name is skipped for this run. Later calls return the folder chosen
// as it is while this process holds its mark (until DeleteSetupFolder). Returns the path (also when no folder could be
// created); empty when the temporary folder is unknown.
std::string GetSetupFolder();

// Deletes the SETUP folder with everything in it (read-only files too) and
// lets go of the mark. A folder another launcher marks is left alone.
// Returns true when it existed and is gone now.
bool DeleteSetupFolder();

// While a SetupFolderUse lives, the SETUP folder is being written into or
// run from (an extraction, a download, a running setup program):
// DeleteSetupFolderWhenUnused waits for the last use to end.
class SetupFolderUse {
public:
    SetupFolderUse();
    // The last use to end runs a deletion asked for meanwhile.
    ~SetupFolderUse();
    SetupFolderUse(const SetupFolderUse&) = delete;
    SetupFolderUse& operator=(const SetupFolderUse&) = delete;
};

// DeleteSetupFolder now when no SetupFolderUse lives, else when the last one
// ends. The main window's teardown uses it: a close may destroy the window
// in the middle of a launch.
void DeleteSetupFolderWhenUnused();

}  // namespace StubSetup
