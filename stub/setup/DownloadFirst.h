// DownloadFirst.h - module StubSetup, pure part of the download-first
// launch: the agent executable cut from the launcher's own file, the
// download question and the private name of the downloaded setup file.
#pragma once

#include <cstdint>
#include <string>

namespace StubSetup {

// Turns `image` (the launcher's whole file) into the agent executable: the
// file up to PackageEndOffset - the end of its package header, so data
// appended after the package (a signature of any size) is dropped - with the
// header's ThisIs_AutoUpdateProg byte (the fifth from the end) set to 1 and
// the certificate-table directory entry of a signed launcher cleared.
// Returns false and leaves `image` unchanged when the file has no valid
// header at PackageEndOffset (not an executable carrier, an offset outside
// the file, or no PackageMagic there).
bool MakeAgentImage(std::string& image);

// The download question: `question` with "<SIZE>" replaced by the megabyte
// text of sizeText read as a whole number of bytes (0 when it is none).
std::string DownloadQuestionText(const std::string& question, const std::string& sizeText);

// Where a download-first launcher puts the setup file it downloads: the
// temporary folder (with its trailing backslash) + "DL" + the process id +
// "_" + fileName, so two launchers fetching the same setup at once never
// share - or clear each other's - files.
std::string DownloadTargetName(const std::string& tempFolder, uint32_t processId, const std::string& fileName);

}  // namespace StubSetup
