// The simulator support library's stand-in: its handshake takes whatever
// table the host gives and answers success, unless SORVAN_REFUSE=1 is in
// the environment, when it answers as a library of another version would.
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int SS_Tran_Var(uintptr_t* /*table*/)
{
    const char* refuse = std::getenv("SORVAN_REFUSE");
    return refuse && std::strcmp(refuse, "1") == 0 ? 0 : 1;
}
