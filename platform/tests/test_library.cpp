// Loaded by the shared-library tests: one export to look up.
extern "C" __attribute__((visibility("default"))) int ProbeAnswer()
{
    return 42;
}
