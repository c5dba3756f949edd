// The open-file dialog behind the Browse buttons of the conversion dialogs,
// replaceable so that tests choose without a window.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vawen {

// The chosen file, or an empty text on Cancel. `filter` is one Qt name
// filter, "Text (*.ext)"; its patterns match without regard to case.
using FileChooser = std::function<QString(QWidget* parent, const QString& filter)>;

QString ChooseFileToOpen(QWidget* parent, const QString& filter);

// Puts `chooser` in place of the file dialog until the guard goes.
class ScopedFileChooser {
public:
    explicit ScopedFileChooser(FileChooser chooser);
    ~ScopedFileChooser();
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

private:
    FileChooser previous_;
};

} // namespace vawen
