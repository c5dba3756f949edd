// The text of a disassembly listing line as the view shows it, and its
// colour. Qt-free.
#pragma once

#include "disassembly/disassembly_listing.h"
#include "line_views/display_list.h"

#include <string>
#include <string_view>

namespace views {

class DisassemblyProgram;

// The code-words column: shown (2) or hidden (0).
inline constexpr int kCodeWordsHidden = 0;
inline constexpr int kCodeWordsShown = 2;
// A source line's text is cut after this many columns.
inline constexpr int kSourceTextColumns = 247;

// Tabs go to the next multiple of 8 columns counted from the text's start;
// the result is cut at kSourceTextColumns.
std::string ExpandSourceTabs(std::string_view text);

std::string ListingLineText(const ListingLine& line, const DisassemblyListing& listing,
                            const DisassemblyProgram& program, int codeWordsMode);
Colour ListingLineColour(ListingKind kind);

} // namespace views
