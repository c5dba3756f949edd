// CQuasmDocWizard in the running program: a new document runs the project
// wizard (its stand-in in the program folder's LuWizard); the project it
// created opens and becomes the document's path and the first recent file,
// and without one the new document stays as it was made.
#include "ide_fixture.h"

#include "quasm_doc_wizard.h"

#include "settings/recent_file_list.h"

namespace shell::testing {
namespace {

class QuasmDocWizardTest : public IdeTest {
protected:
    QuasmDocWizardTest()
    {
        fs::create_directories(programFolder / "LuWizard");
        fs::copy_file(fs::path(testsupport::kProgramDir) / "LuWizard" / "magrin.so",
                      programFolder / "LuWizard" / "magrin.so");
    }
    std::unique_ptr<CQuasmDocWizard> NewDocument()
    {
        auto document = std::make_unique<CQuasmDocWizard>(
            App().EditorDocumentSet(), [this](const std::string& path) { App().AddToRecentFileList(path); }, ".lu");
        document->SetTitle("Lumo1");
        EXPECT_TRUE(document->OnNewDocument());
        return document;
    }
};

TEST_F(QuasmDocWizardTest, TheProjectTheWizardCreatedOpensAsTheNewDocument)
{
    Start();
    const std::string project = Source("voice.lu", "[DEVICE]\r\nTQ40K12S\r\n");
    std::ofstream(programFolder / "LuWizard" / "magrin.txt", std::ios::binary) << project << "\r\n";
    const auto document = NewDocument();
    EXPECT_EQ(document->ProjectPath(), project);
    EXPECT_EQ(document->PathName(), project);
    ASSERT_EQ(document->Edit().LineCount(), 2);
    EXPECT_EQ(document->Edit().LineText(1), "TQ40K12S");
    EXPECT_FALSE(document->IsModified());
    ASSERT_NE(RecentFileList(), nullptr);
    EXPECT_EQ((*RecentFileList())[0], project);
    EXPECT_TRUE(messages->Messages().empty()) << ::testing::PrintToString(messages->Texts());
}

TEST_F(QuasmDocWizardTest, WithoutAProjectTheNewDocumentStays)
{
    Start();
    const std::string missing = (sourceFolder / "gone.lu").string();
    // Cancelled, nothing created, and a project that does not open.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(missing)}) {
        fs::remove(programFolder / "LuWizard" / "magrin.txt");
        if (answer)
            std::ofstream(programFolder / "LuWizard" / "magrin.txt", std::ios::binary) << *answer;
        messages->Clear();
        const auto document = NewDocument();
        EXPECT_EQ(document->ProjectPath(), answer.value_or(""));
        EXPECT_EQ(document->PathName(), "");
        EXPECT_EQ(document->Edit().Title(), "Lumo1");
        EXPECT_EQ(document->Edit().LineCount(), 1);
        EXPECT_EQ(messages->Texts().size(), answer == missing ? 1u : 0u) << ::testing::PrintToString(messages->Texts());
    }
}

} // namespace
} // namespace shell::testing
