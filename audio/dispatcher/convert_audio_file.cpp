/*
 * Converts one named file by choosing a converter from its extension, case ignored.
 * ConvertAudioFile resolves the name, Dispatch picks the converter and has the host prepare the
 * output path, and RunConverter does the work. Files already in their final form skip preparation
 * and conversion and come back under their own path. The steps share the host record, whose
 * optional pointers and callbacks are tested before use, and the caller's path buffer.
 */
#include "dispatcher/convert_audio_file.h"

#include "dispatcher/dpcm_conversion.h"
#include "dispatcher/entry_guard.h"
#include "dispatcher/source_name.h"
#include "dispatcher/wave_host_binding.h"
#include "melody/song.h"
#include "messages/format.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "qxpcm/qxpcm_coder.h"
#include "qxpcm/voice_file_paths.h"
#include "word_list/data_list_compiler.h"

#include <cstring>
#include <iostream>

namespace vawen {
namespace {

// Reported for voice files; melody and list data take the host's mode instead.
constexpr int kVoiceAlignment = 32;

int HostOutputMode(const KeptHost& host)
{
    return host.outputMode ? *host.outputMode : 16;
}

void SetConversionFailed(const KeptHost& host)
{
    if (host.conversionFailed)
        *host.conversionFailed = 1;
}

// Converted files' logs go to the folder of the file being converted, where
// the build that named it looks for them.
std::filesystem::path LogFolderOf(const std::string& workingPath)
{
    std::filesystem::path folder = platform::ResolveUserPath(workingPath).parent_path();
    // An empty parent, as a bare file name has, means the current folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A file that is already in the chip's form is merged as it is.
int PassThrough(const std::string& workingPath, char* outputPath, HostMessages& messages)
{
    // A length equal to the buffer size already fails, because the NUL needs the last byte.
    if (workingPath.size() >= WAVE_HOST_PATH_BUFFER_SIZE) {
        messages.Print(Format("The path %s is too long ...", workingPath.c_str()));
        return 0;
    }
    std::memcpy(outputPath, workingPath.c_str(), workingPath.size() + 1);
    return 1;
}

enum class Converter { Melody, WordList, Dpcm, DpcmWholePcm, Qxpcm };

// The list, melody and QXPCM coders report failure with a negative number, so 0 counts as success.
// Their cases break out to the shared failure exit, while the DPCM cases return directly and leave
// the host's flag untouched.
int RunConverter(Converter converter, const KeptHost& host, const ConversionRequest& request,
                 const std::string& output, HostMessages& messages)
{
    std::filesystem::path logFolder = LogFolderOf(request.workingPath);
    std::string source = platform::ResolveUserPath(request.workingPath).string();
    std::string target = platform::ResolveUserPath(output).string();
    switch (converter) {
    case Converter::Dpcm:
    case Converter::DpcmWholePcm:
        // Encoder failures were shown by the encoder host; the build's flag is for the list coders.
        return ConvertWaveThroughDpcm(host, request, converter == Converter::DpcmWholePcm, output, logFolder,
                                      messages) ? 1 : 0;
    case Converter::WordList:
        if (CDataListCompiler(logFolder, HostOutputMode(host) == 32).Compile(source, target) >= 0)
            return 1;
        break;
    case Converter::Qxpcm:
        if (CQxpcmCoder(logFolder, std::cout, messages).Run(source, target) >= 0)
            return 1;
        break;
    case Converter::Melody:
        if (TSong(logFolder, HostOutputMode(host) == 32).Translate(source, target) >= 0)
            return 1;
        break;
    }
    SetConversionFailed(host);
    return 0;
}

int Dispatch(const KeptHost& host, const ConversionRequest& request, char* outputPath, int* outputMode,
             HostMessages& messages)
{
    const std::string& working = request.workingPath;
    std::string extension = platform::ToUpperAscii(GetFileExtension(working));
    // A file that no branch below recognises goes to the QXPCM coder. ".WAV" and ".WAV_PCM" change
    // only the converter and keep ".QX" and alignment 32.
    Converter converter = Converter::Qxpcm;
    const char* outputExtension = ".QX";
    *outputMode = kVoiceAlignment;
    if (extension == ".MLD" || extension == ".DAT" || extension == ".EIO") {
        *outputMode = HostOutputMode(host);
        converter = extension == ".MLD" ? Converter::Melody : Converter::WordList;
        outputExtension = extension == ".MLD" ? ".MDY" : extension == ".DAT" ? ".DA" : ".EI";
    } else if (host.hasExtension && host.hasExtension(working.c_str(), ".MDY", ".DA", static_cast<const char*>(nullptr))) {
        *outputMode = HostOutputMode(host);
        return PassThrough(working, outputPath, messages);
    } else if (extension == ".QX") {
        return PassThrough(working, outputPath, messages);
    } else if (extension == ".WAV") {
        converter = Converter::Dpcm;
    } else if (extension == ".WAV_PCM") {
        converter = Converter::DpcmWholePcm;
    }
    if (!host.prepareOutput)
        return 0;
    // *outputMode is set before this call, so an output that is already current is reported with
    // its alignment too.
    if (!host.prepareOutput(working.c_str(), outputPath, outputExtension))
        return 1; // the output is current
    // The search for the NUL is bounded, so it cannot run past the end of the buffer.
    std::string output(outputPath, strnlen(outputPath, WAVE_HOST_PATH_BUFFER_SIZE - 1));
    return RunConverter(converter, host, request, output, messages);
}

} // namespace

int ConvertAudioFile(const char* source, char* outputPath, int* outputMode)
{
    if (!source || !outputPath || !outputMode)
        return 0;
    // The body yields only 0 or 1, so -1 marks a conversion that the guard ended. Only then is the
    // failure flag set below; an ordinary 0 is returned as it is.
    const int converted = GuardedEntry("convert", source, -1, [&] {
        KeptHostMessages messages;
        auto request = ResolveSourceName(Host(), source, messages);
        return request ? Dispatch(Host(), *request, outputPath, outputMode, messages) : 0;
    });
    if (converted >= 0)
        return converted;
    SetConversionFailed(Host());
    return 0;
}

} // namespace vawen
