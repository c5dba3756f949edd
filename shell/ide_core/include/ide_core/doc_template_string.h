// A document template's string: its fields separated by line feeds, as the
// template resources store them, and the file-filter rules built on them.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct DocTemplateString {
    std::string windowTitle;
    std::string docName;      // untitled documents are named docName + a number
    std::string fileNewName;  // the entry of the New dialog; empty: not listed
    std::string filterName;   // "Assembly [*.asm]"
    std::string filterExt;    // ".ASM"
    std::string regFileTypeId;
    std::string regFileTypeName;
};

// Missing fields stay empty.
DocTemplateString ParseDocTemplateString(std::string_view text);

// True when the path's extension equals the filter extension, without
// regard to case; an empty filter extension matches nothing.
bool MatchesFilterExtension(std::string_view path, std::string_view filterExt);

// The pattern of a file dialog's filter entry: "*" + the extension in lower case.
std::string FilterPattern(std::string_view filterExt);

} // namespace shell
