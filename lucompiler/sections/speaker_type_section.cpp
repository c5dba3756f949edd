// [SPEAKER_TYPE]: kept in its list; nothing else reads it.
#include "compiler/compiler.h"

namespace lubrik {

void CCompiler::ParseSpeakerTypeLine(std::string_view token, int line, LineTokenizer&)
{
    speakerTypes_.emplace_back(std::string(token), line, 0, 1);
}

} // namespace lubrik
