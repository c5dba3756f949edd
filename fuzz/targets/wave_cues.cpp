// Waves with cue points and labels: the input as FUZZ.WAV through the QXPCM
// coder in each of its builds, so through the wave front end with its event
// timing tables, the key=value tables and the cue-point front end with its
// .etb file, as vawen's entries run it.
#include "fuzz_workspace.h"
#include "vawen_entry.h"

#include "qxpcm/qxpcm_coder.h"

namespace {

struct SaidMessages : vawen::HostMessages {
    void Print(const std::string& text) override { fuzz::Said() << text << '\n'; }
    void Error(const std::string& text) override { fuzz::Said() << text << '\n'; }
    void Box(const std::string& text) override { fuzz::Said() << text << '\n'; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    for (vawen::QxpcmModuleBuild build : {vawen::QxpcmModuleBuild::Live, vawen::QxpcmModuleBuild::KeyValueTables,
                                          vawen::QxpcmModuleBuild::CuePointEvents}) {
        const std::string wave = workspace.StartInput("FUZZ.WAV", fuzz::AsText(data, size)).string();
        const std::string output = (workspace.WorkFolder() / "FUZZ.QX").string();
        SaidMessages messages;
        fuzz::RunAsVawenEntry(wave, [&] {
            vawen::CQxpcmCoder(workspace.WorkFolder(), fuzz::Said(), messages, build).Run(wave, output);
        });
    }
    return 0;
}
