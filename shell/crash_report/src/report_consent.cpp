/*
 * Loads a companion library that asks the user for consent and supplies an address. Load returns
 * null unless the file exists, opens and exports both functions, so the methods can call them
 * unchecked. The object takes over the library because the function pointers are valid only while
 * it stays loaded.
 */
#include "crash_report/report_consent.h"

#include <cstring>
#include <system_error>

namespace crash_report {
namespace {

constexpr size_t kAddressBuffer = 100;

} // namespace

std::unique_ptr<FendralConsent> FendralConsent::Load(const std::filesystem::path& programFolder)
{
    const std::filesystem::path path = platform::CompanionLibraryPath(programFolder, "fendral");
    std::error_code ec;
    if (!path.is_absolute() || !std::filesystem::is_regular_file(path, ec))
        return nullptr;
    std::string error;
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::Open(path, &error);
    if (!library)
        return nullptr;
    const auto callDialog = library->Get<CallDialog>("callDialog");
    const auto getEMail = library->Get<GetEMail>("GetEMail");
    if (!callDialog || !getEMail)
        return nullptr;
    return std::unique_ptr<FendralConsent>(new FendralConsent(std::move(library), callDialog, getEMail));
}

bool FendralConsent::AgreesToSend()
{
    return callDialog_() != 0;
}

std::string FendralConsent::UserAddress()
{
    // One byte more than the library may fill, so the text always ends.
    char buffer[kAddressBuffer + 1] = {};
    getEMail_(buffer);
    // Text without a zero byte is cut at 100 characters.
    return std::string(buffer, strnlen(buffer, kAddressBuffer));
}

} // namespace crash_report
