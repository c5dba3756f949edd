// A command translator made of the compiler's own encoders, in the order
// the generator's translator tries them, for tests that need encoded
// commands without a family generator. Texts listed in `extraCodes` encode
// as given (stand-ins for the generator's own commands).
#pragma once

#include "commands/command_list_file.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "generator/command_encoder.h"

#include <map>
#include <string>

namespace lubrik::testing {

class LayerCommandEncoder : public CommandEncoder {
public:
    int EncodeCommand(int line, std::string_view text, std::string& code) override
    {
        groups.emplace_back(text);
        if (auto extra = extraCodes.find(std::string(text)); extra != extraCodes.end()) {
            code = extra->second;
            return static_cast<int>(code.size());
        }
        if (!text.empty() && text[0] == 'P')
            for (PathCommandEncoder encoder : {&EncodePortTestJump, &EncodePortOutputCommand, &EncodePortFromVariable})
                if (int length = encoder(line, text, code))
                    return length;
        if (LookupPathIndex(text) > 0 && text.size() < 256) {
            code = std::string{'\x13', static_cast<char>(text.size())}.append(text);
            return static_cast<int>(code.size());
        }
        for (PathCommandEncoder encoder :
             {&EncodeEndCommand, &EncodeStopCommand, &EncodeTailCommand, &EncodeEflagCommand, &EncodeFreqCommand,
              &EncodeVoiceCommand, &EncodeLocateCommand, &EncodeJumpCommand, &EncodeBackgroundSwitch,
              &EncodeAsmMacroCall, &EncodeCmdListCommand})
            if (int length = encoder(line, text, code))
                return length;
        return 0;
    }

    std::map<std::string, std::string> extraCodes;
    std::vector<std::string> groups; // every text handed in, in order
};

} // namespace lubrik::testing
