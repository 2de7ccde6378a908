// DescriptorValues.h - module AUFiles: one read operation per key of the
// ORIGINAL file (namespace AUFiles::Original) and of the INFO file
// (namespace AUFiles::Info), typed as the agent uses them. Each returns the
// key's value by its rule and default (DescriptorKeys.h), read at the
// moment of the call; the yes/no keys with an override slot return their
// effective value. Versions, stamps, sizes, window sizes, character set and
// font size are the low 32 bits of the 64-bit value; second counts,
// intervals and AutoInform keep all 64 bits. Windows only (the reads are
// in DescriptorKeysWin.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "descriptors/DescriptorKeys.h"
#include "descriptors/DescriptorKeysWin.h"

namespace AUFiles {

namespace Original {

inline int64_t ProbeSecondsInterval() { return ReadInteger(Key::ProbeSecondsInterval); }
inline int64_t ProbeSecondsLast() { return ReadInteger(Key::ProbeSecondsLast); }
inline int64_t ReAskSecondsInterval() { return ReadInteger(Key::ReAskSecondsInterval); }
inline int64_t ReAskSecondsLast() { return ReadInteger(Key::ReAskSecondsLast); }
inline int32_t VersionOriginal() { return Low32(ReadInteger(Key::VersionOriginal)); }
inline int32_t Stamp() { return Low32(ReadInteger(Key::OriginalStamp)); }
inline std::string ProgramName() { return ReadText(Key::OriginalProgramName); }
inline std::string TargetDir() { return ReadText(Key::TargetDir); }
inline std::string SharedDir() { return ReadText(Key::SharedDir); }
inline std::string AuxiliaryDir() { return ReadText(Key::AuxiliaryDir); }
inline std::string StartUpLink() { return ReadText(Key::StartUpLink); }
inline std::string CheckforNewUpdateLink() { return ReadText(Key::CheckforNewUpdateLink); }
inline std::string BtnText() { return ReadText(Key::BtnText); }
inline std::string Error() { return ReadText(Key::Error); }
inline std::string Confirm() { return ReadText(Key::Confirm); }
inline std::string Attention() { return ReadText(Key::Attention); }
inline int32_t CharSet() { return Low32(ReadInteger(Key::CharSet)); }
inline std::string FontName() { return ReadText(Key::FontName); }
inline int32_t FontSize() { return Low32(ReadInteger(Key::FontSize)); }

}  // namespace Original

namespace Info {

inline std::string DownloadURL_UPDATE() { return ReadText(Key::DownloadURL_UPDATE); }
inline std::string NameOfUpdateFile() { return ReadText(Key::NameOfUpdateFile); }
inline int32_t SizeOfUpdateFile() { return Low32(ReadInteger(Key::SizeOfUpdateFile)); }
inline bool RequestConfirmationBeforeDownload() { return ReadYesNo(Key::RequestConfirmationBeforeDownload); }
inline bool RequestConfirmationBeforeDownloadForce() { return ReadYesNo(Key::RequestConfirmationBeforeDownloadForce); }
inline bool RequestConfirmationBeforeInstall() { return ReadYesNo(Key::RequestConfirmationBeforeInstall); }
inline bool RequestConfirmationBeforeInstallForce() { return ReadYesNo(Key::RequestConfirmationBeforeInstallForce); }
inline bool BackgroundUpdate() { return ReadYesNo(Key::BackgroundUpdate); }
inline std::string ShutDownMethod() { return ReadText(Key::ShutDownMethod); }
inline bool RestartProcess() { return ReadYesNo(Key::RestartProcess); }
inline bool InformFinish() { return ReadYesNo(Key::InformFinish); }
inline std::string RunningProcess() { return ReadText(Key::RunningProcess); }
inline std::string ProgramName() { return ReadText(Key::InfoProgramName); }
inline int32_t VersionNew() { return Low32(ReadInteger(Key::VersionNew)); }
inline int32_t Stamp() { return Low32(ReadInteger(Key::InfoStamp)); }
inline std::string ValidVersions() { return ReadText(Key::ValidVersions); }
inline bool RemoveStartUpShortcut() { return ReadYesNo(Key::RemoveStartUpShortcut); }
inline bool RemoveCheckForNewUpdateShortcut() { return ReadYesNo(Key::RemoveCheckForNewUpdateShortcut); }
// The cycle announces instead of installing exactly when this is 1.
inline int64_t AutoInform() { return ReadInteger(Key::AutoInform); }
inline std::string DownloadURL_INFORM() { return ReadText(Key::DownloadURL_INFORM); }
inline std::string NameOfInformFile() { return ReadText(Key::NameOfInformFile); }
inline int32_t SizeOfInformFile() { return Low32(ReadInteger(Key::SizeOfInformFile)); }
inline int32_t AutoInformW() { return Low32(ReadInteger(Key::AutoInformW)); }
inline int32_t AutoInformH() { return Low32(ReadInteger(Key::AutoInformH)); }

}  // namespace Info

}  // namespace AUFiles
