// A small program around ExtractPackage, for the extraction tests and the
// benchmark (the launcher's own setup sequence calls it the same way):
//
//   fixture_unpack_driver <package> <target> [name=value ...]
//     agent=NAME      agent copy name            force=1     force prompt
//     prompt=TEXT     disk prompt                caption=T   prompt caption
//     buttons=LIST    button texts               charset=N   character set
//     result=PATH     writes run=, checksum=, failures= and progress= lines
//     trace=PATH      the trace stream goes to this file instead of the viewer
//
// Progress calls are listed as "0:<maximum>" for mode 0 and "1" for mode 1,
// blank-separated; they also drive ProgBarNotify (no bars exist here).
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "base/VDebugWin.h"
#include "msgbox/MsgBoxModel.h"
#include "net/VProgBarWin.h"
#include "package/UnPackWin.h"
#include "setup/ExtractDialogs.h"

namespace {

// The trace stream's text as written ('\n' line ends), into a file.
class FileSink : public VDebug::TraceSink {
public:
    explicit FileSink(const std::string& path) : file_(path, std::ios::binary) {}
    void Write(const char* data, std::size_t length) override {
        file_.write(data, static_cast<std::streamsize>(length));
    }
    void Flush() override { file_.flush(); }

private:
    std::ofstream file_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fixture_unpack_driver <package> <target> [name=value ...]\n";
        return 2;
    }
    std::map<std::string, std::string> options;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq != std::string::npos) options[arg.substr(0, eq)] = arg.substr(eq + 1);
    }
    auto option = [&options](const std::string& name, const std::string& def) {
        const auto it = options.find(name);
        return it == options.end() ? def : it->second;
    };

    std::unique_ptr<FileSink> trace;
    VDebug::TraceSink* viewer = nullptr;
    if (!option("trace", "").empty()) {
        trace = std::make_unique<FileSink>(option("trace", ""));
        viewer = VDebug::BindTraceSink(trace.get());
    }

    std::string progressCalls;
    const Files::ProgressCallback progress = [&progressCalls](int32_t mode, int32_t minimum, int32_t maximum,
                                                              int32_t position, int32_t step, char* text) {
        if (!progressCalls.empty()) progressCalls += " ";
        progressCalls += mode == 0 ? "0:" + std::to_string(maximum) : std::to_string(mode);
        VProgBar::ProgBarNotify(mode, minimum, maximum, position, step, text);
    };

    std::string runCommand = "untouched";
    bool checksumOk = true;
    StubSetup::ExtractDialogs dialogs(static_cast<uint8_t>(std::stoi(option("charset", "0"))),
                                      option("buttons", VMsgBox::kDefaultButtonTexts));
    UnPack::ExtractOptions extractOptions;
    extractOptions.AgentName = option("agent", "");
    extractOptions.ForcePrompt = option("force", "0") == "1";
    extractOptions.Caption = option("caption", "Attention");
    extractOptions.Prompt = option("prompt", "Please insert <B>DISK #<DISK_NUM></B> and press OK to continue");
    extractOptions.Progress = progress;
    const UnPack::ExtractResult extracted = UnPack::ExtractPackage(argv[1], argv[2], dialogs, extractOptions);
    runCommand = extracted.RunCommand;
    checksumOk = extracted.Ended != UnPack::Outcome::BadChecksum;

    if (!option("result", "").empty()) {
        std::ofstream result(option("result", ""), std::ios::binary);
        result << "run=" << runCommand << "\n"
               << "checksum=" << (checksumOk ? 1 : 0) << "\n"
               << "failures=" << UnPack::FailedWriteCount() << "\n"
               << "progress=" << progressCalls << "\n";
    }
    if (trace) VDebug::BindTraceSink(viewer);  // the file goes away before the stream's last write
    return 0;
}
