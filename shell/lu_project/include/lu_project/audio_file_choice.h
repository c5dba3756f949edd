// What the audio file chooser adds to a Lu source's [files] section: the
// chosen waves not listed yet, as bare names when they lie in the source's
// own folder, else as full paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct AudioFileChoice {
    std::string resultText;              // the entries to add, joined by carriage returns
    std::vector<std::string> duplicates; // entries the section already lists
};

// `chosen` are the full paths of the selection, all of one folder.
AudioFileChoice ChooseAudioEntries(std::string_view luSource, const std::vector<std::string>& chosen,
                                   const std::vector<std::string>& existing);

// The message about the rejected entries, each followed by a carriage
// return; empty when there are none.
std::string RepeatedAudioMessage(const std::vector<std::string>& duplicates);

// The chooser's filters, as the file dialogs take them.
inline constexpr const char* kAudioFileFilter =
    "wav Files  (*.wav)|*.wav|eio Files\t(*.eio)|*.eio|vpx Files\t(*.vpx)|*.vpx|all Files  (*.*)|*.*||";

} // namespace shell
