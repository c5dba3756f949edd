/*
 * Runs an LCD editing session from the opening file prompt to the save, once for dot layouts and
 * once for picture regions. Both commands work in place on the shared CurrentLcdLayouts(), so
 * edits outlive a cancelled dialog. Dots are the exception: they are painted on a temporary canvas
 * and return to the layout's lists only on accept. The remembered name must be set before the
 * dialog runs, because the save starts from it.
 */
#include "lcd_editor/lcd_editor.h"

#include "lcd_edit_dialog.h"

#include "dialogs/file_prompts.h"
#include "lcd_layout/lcd_layout_files.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"

#include <filesystem>
#include <new>

namespace views {
namespace {

// Saves to `name` when it is an existing file, else asks for a name of the
// file kind (its extension added when none is typed); the saved name or
// nothing.
template <typename Save>
std::optional<std::string> SaveWithPrompt(std::string name, const char* filter, const char* extension, Save save)
{
    if (!NamesAFile(name) || !shell::FileExists(name)) {
        if (!shell::PromptForFileName(filter, name, false))
            return std::nullopt;
        if (std::filesystem::path(name).extension().empty())
            name += extension;
    }
    // A failed save returns nothing, as a cancelled prompt does, so EditDots keeps the old
    // remembered name.
    if (!save(name))
        return std::nullopt;
    return name;
}

void EditDots(QWidget* parent, LcdLayouts& layouts)
{
    LcdCanvas canvas;
    canvas.Fill(layouts.dots, layouts.split);
    // Copied before the dialog runs, because the dialog changes layouts.split itself and Resplit
    // needs the old division.
    const ComSplit before = layouts.split;
    LcdEditDialog dialog(parent, layouts, LcdEditMode::kDots, &canvas);
    if (dialog.exec() != QDialog::Accepted) {
        // The COM count typed stays, as the other edits do: the kept lists follow it.
        layouts.dots.Resplit(before, layouts.split);
        return;
    }
    // Must come before the save, which writes the layouts and knows nothing of the canvas.
    canvas.Rebuild(layouts.dots, layouts.split);
    const auto saved = SaveWithPrompt(layouts.rememberedName, kDotLayoutFilter, ".LCD",
                                      [&](const std::string& path) { return SaveDotLayout(layouts, path); });
    if (saved)
        layouts.rememberedName = *saved;
}

void EditBitmaps(QWidget* parent, LcdLayouts& layouts)
{
    {
        // The inner scope destroys the dialog before the save prompt appears.
        LcdEditDialog dialog(parent, layouts, LcdEditMode::kBitmap, nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Bitmap sets are kept as .BMS: a .LCD beside them is the dot layout.
    SaveWithPrompt(shell::ChangeFileExt(layouts.rememberedName, ".BMS"), kBitmapSetFilter, ".BMS",
                   [&](const std::string& path) { return SaveBitmapSet(layouts, path); });
}

} // namespace

void RunLcdEditor(QWidget* parent, std::string_view buildTarget)
{
    LcdLayouts& layouts = CurrentLcdLayouts();
    std::string name = ProposedDotLayoutName(buildTarget);
    const shell::FileDialogRequest request{"Open / New .LCD file", {}, "Open", "New", name, kDotLayoutFilter, true};
    // The cancel button reads "New" here, so no answer starts an empty layout under the proposed
    // name instead of leaving.
    if (const std::optional<std::string> chosen = shell::RunFileDialogRequest(request)) {
        name = *chosen;
        if (!shell::FileExists(name) || !OpenDotLayout(layouts, name))
            return;
    } else {
        NewDotLayout(layouts);
    }
    layouts.rememberedName = name;
    try {
        EditDots(parent, layouts);
    } catch (const std::bad_alloc&) {
        shell::AppMessageBox("Allocate memory fail !!!");
    }
}

void RunLcdBmpEditor(QWidget* parent, std::string_view buildTarget)
{
    LcdLayouts& layouts = CurrentLcdLayouts();
    const shell::FileDialogRequest request{
        "Open .LCD / BMP", {}, {}, {}, ProposedBitmapName(buildTarget), kBitmapOpenFilter, true};
    const std::optional<std::string> chosen = shell::RunFileDialogRequest(request);
    // Unlike the dot editor, cancelling ends the run, since there is no picture to work on.
    if (!chosen || !shell::FileExists(*chosen))
        return;
    layouts.rememberedName = *chosen;
    // Opening is inside the try as well, so running out of memory while loading the picture gives
    // the same message.
    try {
        if (!OpenBitmapPicture(layouts, *chosen))
            return;
        EditBitmaps(parent, layouts);
    } catch (const std::bad_alloc&) {
        shell::AppMessageBox("The system memory is not enough,\n please close other applications !!!",
                             platform::kMsgIconQuestion);
    }
}

} // namespace views
