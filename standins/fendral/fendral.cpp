// Stand-in for the crash-report dialog library. callDialog asks whether to
// send the report, listing the files it will hold; GetEMail asks for the
// user's address. Without a display callDialog answers 0 (nothing is
// sent) and GetEMail gives an empty address.
//
// Test convention: a fendral.ini beside the library answers instead of
// the user: [fendral] Agree=1 (or 0) and EMail=<address>.
#include "crash_report/report_archive.h"
#include "platform/ini_file.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr size_t kAddressBuffer = 100;

std::filesystem::path LibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

std::optional<platform::IniFile> Answers()
{
    platform::IniFile answers(LibraryFolder() / "fendral.ini");
    if (!answers.Exists())
        return std::nullopt;
    return answers;
}

bool HasDisplay()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

QString FileList()
{
    QString list;
    for (const crash_report::ListedFile& file : crash_report::ReadCrashFileList(LibraryFolder().parent_path())) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file.path, ec))
            list += "\n    " + QString::fromStdString(file.path.string());
    }
    return list.isEmpty() ? "\n    (no files)" : list;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int callDialog()
{
    if (const auto answers = Answers())
        return answers->ReadInt("fendral", "Agree", 0) != 0 ? 1 : 0;
    if (!HasDisplay())
        return 0;
    const QMessageBox::StandardButton answer = QMessageBox::question(
        nullptr, "Crash Report",
        "The program has stopped because of an error. A report of the error can be mailed to its makers.\n\n"
        "The report holds these files:" + FileList() + "\n\nSend the report?",
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes ? 1 : 0;
}

__attribute__((visibility("default"))) void GetEMail(char* address)
{
    std::string text;
    if (const auto answers = Answers())
        text = answers->ReadString("fendral", "EMail");
    else if (HasDisplay())
        text = QInputDialog::getText(nullptr, "Crash Report", "Your e-mail address, for questions about the report:")
                   .toStdString();
    const size_t length = text.size() < kAddressBuffer - 1 ? text.size() : kAddressBuffer - 1;
    std::memcpy(address, text.data(), length);
    address[length] = '\0';
}

} // extern "C"
