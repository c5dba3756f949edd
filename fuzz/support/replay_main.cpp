// Runs a fuzz target without the fuzzer, as `fuzzer -runs=0 PATH...` would:
// every file named, and every file below every folder named, goes once
// through LLVMFuzzerTestOneInput, in name order. A folder that does not
// exist is passed over (a target may have no reproducers yet); no input at
// all is a failure. An input that takes the process past the fuzzer's
// memory limit fails the run, so a blow-up that once was fixed stays fixed.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

// The fuzzer's limits (scripts/fuzz): one allocation or the whole process
// beyond 2 GB is a fault.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=2048:allocator_may_return_null=0";
}

namespace {

constexpr long kMemoryLimitMb = 2048;

long PeakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_regular_file(path))
        inputs.push_back(path);
    else if (std::filesystem::is_directory(path))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& input : InputsOf(argv[i])) {
            std::ifstream in(input, std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            std::fprintf(stderr, "Running: %s\n", input.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
            if (const long peak = PeakMemoryMb(); peak > kMemoryLimitMb) {
                std::fprintf(stderr, "%s: the process grew to %ld MB, past the limit of %ld MB\n", input.c_str(),
                             peak, kMemoryLimitMb);
                return 1;
            }
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no input found\n");
        return 1;
    }
    std::fprintf(stderr, "%zu inputs replayed\n", replayed);
    return 0;
}
