// vawen's convert entry: one audio or data file into the chip's data file,
// the converter chosen by the file's extension and name suffix.
#pragma once

namespace vawen {

// The converted file's path goes to outputPath (WAVE_HOST_PATH_BUFFER_SIZE
// bytes), the alignment of its words to *outputMode. 1 when the output is
// ready (made now or already current), 0 after the reason was reported.
int ConvertAudioFile(const char* source, char* outputPath, int* outputMode);

} // namespace vawen
