// PackInputs.h - turning what the user names (folders, files, language
// files, single texts) into the lists of PackOptions, with the checks that a
// package must pass before anything is written.
#pragma once

#include <string>
#include <vector>

#include "PackOptions.h"

namespace Stubpack {

// Checks a record name and returns it with "/" turned into "\"; on failure
// returns false with a message in `error` (`normalized` untouched). A name
// is refused when it is empty, absolute ("\x", "/x"), names a drive or a
// stream (":"), climbs with a ".." component, has an empty component, or
// holds a character no Windows file name can hold (codes below 32 and
// < > " | ? *), and whenever else the launcher would refuse to write it
// (UnPack::CheckRecordName: a component of dots and blanks, a device name
// such as NUL, CON.txt or COM1).
bool NormalizeRecordName(const std::string& name, std::string& normalized, std::string& error);

// Adds every regular file below folder, in name order, named by its path
// relative to the folder (prefix + "\" in front when prefix is not empty).
// Returns "" on success, else the error (files may then be partly added).
std::string AddFolder(PackOptions& options, const std::string& folder, const std::string& prefix);

// Adds one file under recordName (its own file name when empty). Returns ""
// or the error.
std::string AddFile(PackOptions& options, const std::string& path, const std::string& recordName);

// Sets one text of a language section, adding the section or the key as
// needed (a key given again replaces its value). Returns "" or the error.
std::string SetText(PackOptions& options, const std::string& language, const std::string& key,
                    const std::string& value);

// Reads an INI-style language file: "[Name]" lines open a section, "key=value"
// lines add texts to it (key and value trimmed, as in INI files; a text that
// needs outer blanks is given with SetText),
// blank lines and lines starting with ";" are skipped. Returns "" or the
// error naming the file and line.
std::string AddLanguageFile(PackOptions& options, const std::string& path);

}  // namespace Stubpack
