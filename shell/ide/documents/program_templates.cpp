#include "ide/documents/program_templates.h"

#include "ide/documents/binary_dump_document.h"
#include "ide/documents/doc_manager.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/read_only_text_view.h"

namespace shell {
namespace {

constexpr const char* kAssemblyTemplateString =
    "\nVARLO\nVARLO-DSP\nAssembly [*.asm]\n.ASM\nQuasm.Document\nQuasm Document";
constexpr const char* kLuTemplateString = "\nLumo\nLumo Format\nLumo-Format [*.lu]\n.LU\nQuasm.Document\nQuasm Document";
constexpr const char* kErrorViewTemplateString = "\n\n\n\n.LOG\nQuasm.Document\nQuasm Document";
constexpr const char* kMemoryDumpTemplateString = "\n\n\nBinary file [*.bin]\n.BIN\nQuasm.Document\nQuasm Document";

} // namespace

std::unique_ptr<DocTemplate> AddDocTemplates(CIdeDocManager& manager, ProgramTemplateParts parts)
{
    auto sourceTemplate = [&parts](int resource, const char* strings, bool asmView) {
        auto docTemplate = std::make_unique<DocTemplate>(resource, strings, ChildFrame::Kind::Source);
        docTemplate->SetFactories(
            [documents = parts.documents, pathTaken = parts.pathTaken] {
                return std::make_unique<EditorDocument>(*documents, pathTaken);
            },
            [sourceView = parts.sourceView, asmView](IdeDocument& document) -> IdeView* {
                return sourceView(static_cast<EditorDocument&>(document), asmView);
            });
        return docTemplate;
    };
    manager.AddDocTemplate(sourceTemplate(kAssemblyTemplate, kAssemblyTemplateString, true));
    manager.AddDocTemplate(sourceTemplate(kLuTemplate, kLuTemplateString, false));
    auto errorView = std::make_unique<DocTemplate>(kErrorViewTemplate, kErrorViewTemplateString, ChildFrame::Kind::Other);
    // Memory dumps show their lines read-only until their own view comes.
    auto dump = std::make_unique<DocTemplate>(kMemoryDumpTemplate, kMemoryDumpTemplateString, ChildFrame::Kind::Other);
    dump->SetFactories([] { return std::make_unique<BinaryDumpDocument>(); },
                       [showCaret = std::move(parts.showCaret)](IdeDocument& document) -> IdeView* {
                           auto& binary = static_cast<BinaryDumpDocument&>(document);
                           return new ReadOnlyTextView(binary, binary, showCaret);
                       });
    manager.AddDocTemplate(std::move(dump));
    return errorView;
}

} // namespace shell
