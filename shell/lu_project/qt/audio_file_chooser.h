// AudioFileChooser: the file dialog of "Add audio files". It lets the user
// pick waves (and the other audio kinds) and answers the entries to add to
// the Lu source's [files] section, telling which were listed already.
#pragma once

#include <string>

class QWidget;

namespace shell {

class AudioFileChooser {
public:
    explicit AudioFileChooser(std::string luSource) : luSource_(std::move(luSource)) {}

    // The entries to insert, separated by carriage returns; empty after Cancel.
    std::string Run(QWidget* owner);

private:
    std::string luSource_;
};

} // namespace shell
