#include "descriptors/DescriptorKeys.h"

#include <cstddef>
#include <utility>

#include "base/UtilsText.h"
#include "msgbox/MsgBoxModel.h"

namespace AUFiles {

namespace {

using F = DescriptorFile;
using T = ValueType;

const char* const kOriginalSetup = "OriginalSetup";
const char* const kDirectories = "Directories";
const char* const kUnInstall = "UnInstall";
const char* const kMsgBox = "MsgBox";
const char* const kNewSetup = "NewSetup";
const char* const kGeneral = "General";
const char* const kAutoInform = "AutoInform";

// In the order of enum Key (KeySpecOf relies on it; a host test checks it).
const std::vector<KeySpec>& Table() {
    static const std::vector<KeySpec> table = {
        {Key::ProbeSecondsInterval, F::Original, kOriginalSetup, "ProbeSecondsInterval", T::Integer, "0", kNoSlot},
        {Key::ProbeSecondsLast, F::Original, kOriginalSetup, "ProbeSecondsLast", T::Integer, "0", kNoSlot},
        {Key::ReAskSecondsInterval, F::Original, kOriginalSetup, "ReAskSecondsInterval", T::Integer, "0", kNoSlot},
        {Key::ReAskSecondsLast, F::Original, kOriginalSetup, "ReAskSecondsLast", T::Integer, "0", kNoSlot},
        {Key::VersionOriginal, F::Original, kOriginalSetup, "VersionOriginal", T::Integer, "0", kNoSlot},
        {Key::VersionAnnounced, F::Original, kOriginalSetup, "VersionAnnounced", T::Integer, "0", kNoSlot},
        {Key::OriginalStamp, F::Original, kOriginalSetup, "Stamp", T::Integer, "0", kNoSlot},
        {Key::OriginalProgramName, F::Original, kOriginalSetup, "ProgramName", T::Text, "", kNoSlot},
        {Key::TargetDir, F::Original, kDirectories, "TargetDir", T::Text, "", kNoSlot},
        {Key::SharedDir, F::Original, kDirectories, "SharedDir", T::Text, "", kNoSlot},
        {Key::AuxiliaryDir, F::Original, kDirectories, "AuxiliaryDir", T::Text, "", kNoSlot},
        {Key::StartUpLink, F::Original, kUnInstall, "StartUpLink", T::Text, "", kNoSlot},
        {Key::CheckforNewUpdateLink, F::Original, kUnInstall, "CheckforNewUpdateLink", T::Text, "", kNoSlot},
        {Key::BtnText, F::Original, kMsgBox, "BtnText", T::Text, VMsgBox::kDefaultButtonTexts, kNoSlot},
        {Key::Error, F::Original, kMsgBox, "Error", T::Text, "Error", kNoSlot},
        {Key::Confirm, F::Original, kMsgBox, "Confirm", T::Text, "Confirm", kNoSlot},
        {Key::Attention, F::Original, kMsgBox, "Attention", T::Text, "Attention", kNoSlot},
        {Key::CharSet, F::Original, kMsgBox, "CharSet", T::Integer, "0", kNoSlot},
        {Key::FontName, F::Original, kMsgBox, "FontName", T::Text, "Tahoma", kNoSlot},
        {Key::FontSize, F::Original, kMsgBox, "FontSize", T::Integer, "8", kNoSlot},
        {Key::DownloadURL_UPDATE, F::Info, kNewSetup, "DownloadURL_UPDATE", T::Text, "", kNoSlot},
        {Key::NameOfUpdateFile, F::Info, kNewSetup, "NameOfUpdateFile", T::Text, "", kNoSlot},
        {Key::SizeOfUpdateFile, F::Info, kNewSetup, "SizeOfUpdateFile", T::Integer, "0", kNoSlot},
        {Key::RequestConfirmationBeforeDownload, F::Info, kNewSetup, "RequestConfirmationBeforeDownload", T::YesNo, "0",
         1},
        {Key::RequestConfirmationBeforeDownloadForce, F::Info, kNewSetup, "RequestConfirmationBeforeDownloadForce",
         T::YesNo, "0", 6},
        {Key::RequestConfirmationBeforeInstall, F::Info, kNewSetup, "RequestConfirmationBeforeInstall", T::YesNo, "0",
         2},
        {Key::RequestConfirmationBeforeInstallForce, F::Info, kNewSetup, "RequestConfirmationBeforeInstallForce",
         T::YesNo, "0", 7},
        {Key::BackgroundUpdate, F::Info, kNewSetup, "BackgroundUpdate", T::YesNo, "0", 3},
        {Key::ShutDownMethod, F::Info, kNewSetup, "ShutDownMethod", T::Text, "", kNoSlot},
        {Key::RestartProcess, F::Info, kNewSetup, "RestartProcess", T::YesNo, "0", 5},
        {Key::InformFinish, F::Info, kNewSetup, "InformFinish", T::YesNo, "0", 4},
        {Key::RunningProcess, F::Info, kNewSetup, "RunningProcess", T::Text, "", kNoSlot},
        {Key::InfoProgramName, F::Info, kNewSetup, "ProgramName", T::Text, "", kNoSlot},
        {Key::VersionNew, F::Info, kNewSetup, "VersionNew", T::Integer, "0", kNoSlot},
        {Key::InfoStamp, F::Info, kNewSetup, "Stamp", T::Integer, "0", kNoSlot},
        {Key::ValidVersions, F::Info, kNewSetup, "ValidVersions", T::Text, "", kNoSlot},
        {Key::RemoveStartUpShortcut, F::Info, kNewSetup, "RemoveStartUpShortcut", T::YesNo, "0", kNoSlot},
        {Key::RemoveCheckForNewUpdateShortcut, F::Info, kNewSetup, "RemoveCheckForNewUpdateShortcut", T::YesNo, "0",
         kNoSlot},
        {Key::AutoInform, F::Info, kGeneral, "AutoInform", T::Integer, "0", kNoSlot},
        {Key::DownloadURL_INFORM, F::Info, kAutoInform, "DownloadURL_INFORM", T::Text, "", kNoSlot},
        {Key::NameOfInformFile, F::Info, kAutoInform, "NameOfInformFile", T::Text, "", kNoSlot},
        {Key::SizeOfInformFile, F::Info, kAutoInform, "SizeOfInformFile", T::Integer, "0", kNoSlot},
        {Key::AutoInformW, F::Info, kAutoInform, "AutoInformW", T::Integer, "360", kNoSlot},
        {Key::AutoInformH, F::Info, kAutoInform, "AutoInformH", T::Integer, "360", kNoSlot},
    };
    return table;
}

}  // namespace

const char* const kAutoUpdateSection = "AutoUpdate";

const KeySpec& KeySpecOf(Key key) { return Table()[static_cast<size_t>(key)]; }

const std::vector<KeySpec>& AllKeys() { return Table(); }

int64_t IntegerValue(const std::string& text, int64_t def) { return Utils::StrToInt64Def(Utils::Trim(text), def); }

bool YesNoValue(const std::string& text) { return text == "1"; }

int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

std::string AutoUpdateTextDefault(const std::string& key) {
    static const std::pair<const char*, const char*> defaults[] = {
        {"s3", "File Download Aborted!"},
        {"s4", "File not Found!"},
        {"s5", "Unable to Download File!"},
        {"s31", "Downloading INFO File..."},
        {"s32", "Downloading UPDATE File..."},
        {"s33", "Downloading INFORM File..."},
        {"s34", "New Version"},
        {"s35", "Download"},
    };
    for (const auto& d : defaults) {
        if (key == d.first) return d.second;
    }
    return "";
}

}  // namespace AUFiles
