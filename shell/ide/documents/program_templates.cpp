/*
 * Builds the document templates and registers the two source templates and the dump template with
 * the manager. A template gets one factory for its document and one for its view, which run later
 * when a window is made. The output template gets no factories here and goes back to the caller,
 * who owns it.
 */
#include "ide/documents/program_templates.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/doc_manager.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/mem_dump_doc.h"
#include "ide/documents/mem_dump_view.h"
#include "ide/documents/reopen_in_other_view.h"

#include <algorithm>
#include <cctype>

namespace shell {
namespace {

// The ".ASM" in this string is the extension that a memory dump asks for when it is reopened as
// text.
constexpr const char* kAssemblyTemplateString =
    "\nVARLO\nVARLO-DSP\nAssembly [*.asm]\n.ASM\nQuasm.Document\nQuasm Document";
constexpr const char* kLuTemplateString = "\nLumo\nLumo Format\nLumo-Format [*.lu]\n.LU\nQuasm.Document\nQuasm Document";
constexpr const char* kErrorViewTemplateString = "\n\n\n\n.LOG\nQuasm.Document\nQuasm Document";
constexpr const char* kMemoryDumpTemplateString = "\n\n\nBinary file [*.bin]\n.BIN\nQuasm.Document\nQuasm Document";

} // namespace

std::unique_ptr<DocTemplate> AddDocTemplates(CIdeDocManager& manager, ProgramTemplateParts parts)
{
    // The reference to parts is used only during this call. The factories outlive it, so they
    // capture copies of the members they need.
    auto sourceTemplate = [&parts](int resource, const char* strings, bool asmView) {
        auto docTemplate = std::make_unique<DocTemplate>(resource, strings, ChildFrame::Kind::Source);
        // A new file is proposed with the template's extension, in the case
        // its filter shows.
        std::string extension = docTemplate->Strings().filterExt;
        // The cast to unsigned char matters because tolower is undefined for negative values. An
        // extension of ".ASM" becomes ".asm".
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        docTemplate->SetFactories(
            [documents = parts.documents, pathTaken = parts.pathTaken, extension] {
                return std::make_unique<EditorDocument>(*documents, pathTaken, extension);
            },
            [sourceView = parts.sourceView, asmView](IdeDocument& document) -> IdeView* {
                // The cast relies on this factory receiving only documents made by the factory
                // beside it.
                return sourceView(static_cast<EditorDocument&>(document), asmView);
            });
        return docTemplate;
    };
    manager.AddDocTemplate(sourceTemplate(kAssemblyTemplate, kAssemblyTemplateString, true));
    manager.AddDocTemplate(sourceTemplate(kLuTemplate, kLuTemplateString, false));
    // This template is never added to the manager.
    auto errorView = std::make_unique<DocTemplate>(kErrorViewTemplate, kErrorViewTemplateString, ChildFrame::Kind::Other);
    // A dump shows its file in the text editor again through the template of ".ASM".
    const auto reopenAsText = [&manager](MemDumpView& view) {
        // The reopening works on a frame, so the frame holding this view is looked up first. The
        // loop ends right after the switch and does not read the frame list again.
        for (ChildFrame* frame : view.Document().Frames()) {
            if (&frame->View() == &view) {
                ReopenDocInOtherView(manager, *frame, ".ASM");
                return;
            }
        }
    };
    auto dump = std::make_unique<DocTemplate>(kMemoryDumpTemplate, kMemoryDumpTemplateString, ChildFrame::Kind::Other);
    dump->SetFactories([] { return std::make_unique<MemDumpDoc>(); },
                       [reopenAsText](IdeDocument& document) -> IdeView* {
                           // As with the sources, the cast holds because the factory before it
                           // makes a MemDumpDoc.
                           return new MemDumpView(static_cast<MemDumpDoc&>(document), reopenAsText);
                       });
    manager.AddDocTemplate(std::move(dump));
    return errorView;
}

} // namespace shell
