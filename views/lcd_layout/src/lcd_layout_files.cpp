/*
 * Moves LCD layouts between an LcdLayouts set and the disk. Dot layouts and bitmap sets pass
 * through a LayoutArchive inside a load or save callback, a plain picture is decoded from its raw
 * bytes, and transfer code goes out as text. The COM split travels with the dots or bitmaps,
 * because an element's index can be turned back into a SEG/COM pair only with the split it was
 * made with.
 */
#include "lcd_layout/lcd_layout_files.h"

#include "lcd_layout/bmp_picture.h"
#include "lcd_layout/transfer_code.h"

#include "bars/object_file.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <variant>

namespace views {
namespace {

constexpr unsigned kQuestion = platform::kMsgIconQuestion;

// Starts a fresh layout around the picture: its size, SEG 0, COM 0, both zooms 2 and the default
// split. Sizing the element list is left to the caller.
void ApplyPicture(LcdLayouts& layouts, MonoPicture picture)
{
    layouts.dots.layout = {static_cast<std::uint32_t>(picture.bitmap.Width()),
                           static_cast<std::uint32_t>(picture.bitmap.Height()), 0, 0, 2, 2};
    layouts.split = ComSplit{};
    layouts.bitmaps.byteSize = picture.byteSize;
    layouts.bitmaps.planes = picture.planes;
    layouts.bitmaps.bitsPerPixel = picture.bitsPerPixel;
    // Comes last, as the width and height above are read from the bitmap moved away here.
    layouts.background = std::move(picture.bitmap);
}

} // namespace

std::string ProposedDotLayoutName(std::string_view buildTarget)
{
    return buildTarget.empty() ? "*.LCD" : shell::ChangeFileExt(buildTarget, ".LCD");
}

std::string ProposedBitmapName(std::string_view buildTarget)
{
    if (buildTarget.empty())
        return "*.BM?";
    // A saved set is preferred to a plain picture when both stand beside the target.
    for (const char* ext : {".BMS", ".BMP"}) {
        std::string name = shell::ChangeFileExt(buildTarget, ext);
        if (shell::FileExists(name))
            return name;
    }
    return "*.*";
}

bool NamesAFile(std::string_view name)
{
    // Rejects empty names and the wildcard patterns that the two functions above can return.
    return !name.empty() && name.find_first_of("*?") == std::string_view::npos;
}

bool OpenDotLayout(LcdLayouts& layouts, std::string_view path)
{
    // Cleared before the load, so a failure doesn't bring the earlier dots back.
    // LoadRunDisplayLayouts reads into a separate set and so keeps its layouts.
    layouts.dots.Clear();
    return LoadObjectFromFile(path, [&](LayoutArchive& archive) { return layouts.dots.Serialize(archive, layouts.split); });
}

void NewDotLayout(LcdLayouts& layouts)
{
    const ComSplit standard;
    // Needs the old split to decode the indexes, so the split is replaced only afterwards. Going
    // from 64 COMs to 32 keeps SEG 2/COM 3 and drops SEG 2/COM 40.
    layouts.dots.Resplit(layouts.split, standard);
    layouts.split = standard;
}

bool SaveDotLayout(const LcdLayouts& layouts, std::string_view path)
{
    return SaveObjectToFile(path, [&](LayoutArchive& archive) {
        layouts.dots.Store(archive, layouts.split);
        return true;
    });
}

bool OpenBitmapPicture(LcdLayouts& layouts, std::string_view path)
{
    layouts.bitmaps.Clear();
    if (shell::HasExtension(path, {".LCD", ".BMS"})) {
        if (!LoadObjectFromFile(path, [&](LayoutArchive& archive) {
                return layouts.bitmaps.Serialize(archive, layouts.dots.layout, layouts.split, layouts.background);
            }))
            return false;
        // Pads a short set only; a longer one keeps its elements.
        if (layouts.bitmaps.elements.size() < kMinBitmapElements)
            layouts.bitmaps.elements.resize(kMinBitmapElements);
        // An empty file loads nothing: it holds no picture to edit.
        return !layouts.background.Empty();
    }
    const std::optional<std::string> bytes = platform::ReadRegularFile(platform::ResolveUserPath(path));
    // An unreadable file goes on as empty bytes, leaving the refusal to the picture reader.
    auto read = ReadMonoPicture(bytes.value_or(std::string()));
    if (std::holds_alternative<std::string>(read)) {
        shell::AppMessageBox(std::string(path) + std::get<std::string>(read), kQuestion);
        return false;
    }
    ApplyPicture(layouts, std::move(std::get<MonoPicture>(read)));
    layouts.bitmaps.elements.resize(kMinBitmapElements);
    return true;
}

bool SaveBitmapSet(const LcdLayouts& layouts, std::string_view path)
{
    return SaveObjectToFile(path, [&](LayoutArchive& archive) {
        layouts.bitmaps.Store(archive, layouts.dots.layout, layouts.split, layouts.background);
        return true;
    });
}

void WriteTransferCode(const LcdCanvas& canvas, std::string_view rememberedName)
{
    const std::optional<DotRect> block = FindTransferBlock(canvas);
    if (!block) {
        shell::AppMessageBox("Can't find a block to transfer ...", kQuestion);
        return;
    }
    if (!NamesAFile(rememberedName)) {
        shell::AppMessageBox("Please save data before transfer ...");
        return;
    }
    const std::string path = shell::ChangeFileExt(rememberedName, ".PAT");
    if (!platform::WriteFileAtomically(platform::ResolveUserPath(path), TransferCodeText(canvas, *block))) {
        shell::AppMessageBox("Can't write to transfer file ...", kQuestion);
        return;
    }
    shell::AppMessageBox(path + " be generated ...");
}

} // namespace views
