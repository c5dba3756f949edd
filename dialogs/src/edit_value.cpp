/*
 * Asks for a value through a replaceable runner and falls back to the modal dialog while none is
 * installed. The runner is one static shared by the whole process.
 */
#include "dialogs/edit_value.h"

#include "dialogs/edit_value_dialog.h"

#include <QApplication>

namespace shell {
namespace {

std::optional<std::string> RunRealEditDialog(const EditValueRequest& request)
{
    EditValueDialog dialog(QApplication::activeWindow(), request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

EditValueRunner& InstalledRunner()
{
    static EditValueRunner runner;
    return runner;
}

} // namespace

EditValueRunner SetEditValueRunner(EditValueRunner runner)
{
    // The swap leaves the former runner in the parameter, which hands it to the caller to put back
    // later.
    InstalledRunner().swap(runner);
    return runner;
}

bool PromptEditValue(std::string_view title, std::string& value, bool requireNonEmpty, int mode)
{
    EditValueRequest request{std::string(title), value, mode};
    for (;;) {
        std::optional<std::string> edited =
            InstalledRunner() ? InstalledRunner()(request) : RunRealEditDialog(request);
        if (!edited)
            return false;
        if (requireNonEmpty && edited->empty()) {
            // The next round opens with an empty field, but the caller's value stays untouched, so
            // a later Cancel still keeps it.
            request.value.clear();
            continue;
        }
        value = *edited;
        return true;
    }
}

} // namespace shell
