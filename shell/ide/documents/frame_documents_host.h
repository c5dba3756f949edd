// What the frame's document adapter asks of the application: the document
// manager, the active window, opening a file as the program does and
// closing every document window.
#pragma once

#include <string>

namespace shell {

class CIdeDocManager;
class ChildFrame;
class IdeDocument;

class FrameDocumentsHost {
public:
    virtual ~FrameDocumentsHost() = default;
    virtual CIdeDocManager& DocManager() const = 0;
    // Null without a frame or an active window.
    virtual ChildFrame* ActiveChild() const = 0;
    virtual IdeDocument* OpenDocumentFile(const std::string& path) = 0;
    // The output template's windows too.
    virtual void CloseAllDocumentWindows() = 0;
};

} // namespace shell
