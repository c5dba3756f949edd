// What the user says about sending a crash report: the crash-report dialog
// library fendral asks, loaded by its full path from the program folder's
// DLL folder, never by a bare name.
#pragma once

#include "platform/shared_library.h"

#include <filesystem>
#include <memory>
#include <string>

namespace crash_report {

class ReportConsent {
public:
    virtual ~ReportConsent() = default;
    // True when the user agrees to send the report.
    virtual bool AgreesToSend() = 0;
    // The address the user gave; may be empty or unusable.
    virtual std::string UserAddress() = 0;
};

// fendral's two entries: callDialog (nonzero: agreed) and GetEMail (fills
// a buffer of 100 characters).
class FendralConsent : public ReportConsent {
public:
    // Nothing when DLL/fendral.so is missing or lacks either entry: then
    // nothing may be sent.
    static std::unique_ptr<FendralConsent> Load(const std::filesystem::path& programFolder);

    bool AgreesToSend() override;
    std::string UserAddress() override;

private:
    using CallDialog = int (*)();
    using GetEMail = void (*)(char*);

    FendralConsent(std::unique_ptr<platform::SharedLibrary> library, CallDialog callDialog, GetEMail getEMail)
        : library_(std::move(library)), callDialog_(callDialog), getEMail_(getEMail) {}

    std::unique_ptr<platform::SharedLibrary> library_;
    CallDialog callDialog_;
    GetEMail getEMail_;
};

} // namespace crash_report
