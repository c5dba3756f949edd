/*
 * Checks that the editor and the build commands agree on what has changed since a build. OpenBuilt
 * writes a source, opens it as a document and assembles it; the tests then edit it through an
 * EditBuffer. Edits move the counters that the document set shares with the build commands, and
 * saving passes through the source lines host to the line numbers in the assembler's code records.
 */
#include "build_fixture.h"

#include "build_commands/build_source_lines.h"
#include "build_commands/editor_documents.h"

#include "editor/cmedit_doc.h"
#include "editor/edit_buffer.h"

#include "assembler/code_image.h"

namespace shell::testing {
namespace {

// The frame's part: the focused view shows the source to build.
class FramedDocuments : public EditorDocuments {
public:
    using EditorDocuments::EditorDocuments;
    std::string SaveFocusedAsmDoc() override { return focused; }
    std::string focused;
};

// The build commands and the editor's documents on one set of counters.
class EditorDocumentsTest : public BuildRoadTest {
protected:
    EditorDocumentsTest() { documents.SetHosts({nullptr, &sourceLines, nullptr}); }

    // A source built by the Assembly command with its document open.
    editor::CMEditDoc& OpenBuilt(const std::string& name, const std::string& text)
    {
        openDocuments.focused = Source(name, text);
        document = std::make_unique<editor::CMEditDoc>(documents);
        // EXPECT_ and not ASSERT_, which returns without a value and so does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(document->OnOpenDocument(openDocuments.focused));
        EXPECT_TRUE(editorCommands.OnCommand(ID_ASSEMBLY));
        EXPECT_TRUE(editorCommands.flags.buildOk);
        return *document;
    }

    editor::DocumentSet documents;
    FramedDocuments openDocuments{documents};
    BuildSourceLines sourceLines{state, editorCommands.flags};
    BuildCommands editorCommands{state, project, {&openDocuments, &hosts, &hosts, &hosts, &hosts, &documents.counters}};
    // Declared last and so destroyed first, while the document set it was constructed with still
    // exists.
    std::unique_ptr<editor::CMEditDoc> document;
};

TEST_F(EditorDocumentsTest, AnEditOfABuiltSourceAsksBeforeTheNextDebugStart)
{
    editor::CMEditDoc& built = OpenBuilt("t.asm", kGood);
    const editor::EditCounters& counters = documents.counters;
    ASSERT_TRUE(built.InProject());
    ASSERT_EQ(counters.buildChangeCount, 0);

    editor::EditBuffer buffer(built);
    buffer.TypeChar(';');
    EXPECT_EQ(built.Title(), "t.asm *");
    EXPECT_EQ(counters.modifiedDocCount, 1);
    EXPECT_EQ(counters.buildChangeCount, 2);
    buffer.Undo();
    EXPECT_EQ(built.Title(), "t.asm");
    EXPECT_EQ(counters.modifiedDocCount, 0);
    // Undo clears the title's mark and the count of modified documents, but one build change stays
    // counted, and the question below is still asked.
    EXPECT_EQ(counters.buildChangeCount, 1);

    presenter->QueueAnswer(platform::kAnswerNo);
    EXPECT_EQ(editorCommands.AskBuildOutOfDate(true), kProceedWithoutBuild);
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{std::string(kOutOfDateQuestion)});
    EXPECT_FALSE(counters.sourcesSavedFlag);
}

TEST_F(EditorDocumentsTest, SavingForTheBuildMovesTheCodeToTheNewLines)
{
    // Line 4 holds the label, lines 5 and 6 the two instructions.
    editor::CMEditDoc& built = OpenBuilt("t.asm", kGood);
    ASSERT_EQ(assembler::GetCodeRecord(state, 0).line, 5u);
    editor::EditBuffer buffer(built);
    buffer.SetCaret({3, 0});
    buffer.SetSelection({3, 0}, {4, 0});
    buffer.RemoveSelection();

    std::vector<OpenDocuments::Document> listed;
    openDocuments.ForEachDocument([&](const OpenDocuments::Document& d) { listed.push_back(d); });
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].modified);
    openDocuments.SaveDocumentWithBackup(listed[0].path);
    EXPECT_FALSE(built.IsModified());
    EXPECT_EQ(assembler::GetCodeRecord(state, 0).line, 4u);
    EXPECT_EQ(assembler::GetCodeRecord(state, 2).line, 5u); // the MOV takes two words
}

} // namespace
} // namespace shell::testing
