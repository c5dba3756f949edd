// The messages shown for the DPCM encoders' error codes.
#pragma once

namespace vawen {

// The text of an error code 0..17 as the encoders report it; "" for codes
// without a text and for codes outside the table.
const char* DpcmErrorText(int code);

} // namespace vawen
