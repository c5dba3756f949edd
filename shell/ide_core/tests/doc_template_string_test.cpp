/*
 * Checks how a newline-separated template string is cut into named fields by position, and how the
 * extension field is then used to match paths and to form a file pattern.
 */
#include "ide_core/doc_template_string.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(DocTemplateStringTest, FieldsOfTheTemplateResources)
{
    const DocTemplateString assembly =
        ParseDocTemplateString("\nVARLO\nVARLO-DSP\nAssembly [*.asm]\n.ASM\nQuasm.Document\nQuasm Document");
    EXPECT_EQ(assembly.windowTitle, "");
    EXPECT_EQ(assembly.docName, "VARLO");
    EXPECT_EQ(assembly.fileNewName, "VARLO-DSP");
    EXPECT_EQ(assembly.filterName, "Assembly [*.asm]");
    EXPECT_EQ(assembly.filterExt, ".ASM");
    // This is the seventh field; the sixth, "Quasm.Document", is not the one returned here.
    EXPECT_EQ(assembly.regFileTypeName, "Quasm Document");

    const DocTemplateString errors = ParseDocTemplateString("\n\n\n\n.LOG\nQuasm.Document\nQuasm Document");
    EXPECT_EQ(errors.docName, "");
    EXPECT_EQ(errors.filterName, "");
    EXPECT_EQ(errors.filterExt, ".LOG");

    // Fields past the end of a short string come back empty.
    const DocTemplateString shortOne = ParseDocTemplateString("Title\nDoc");
    EXPECT_EQ(shortOne.docName, "Doc");
    EXPECT_EQ(shortOne.filterExt, "");
}

TEST(DocTemplateStringTest, FilterExtensionsMatchWithoutCase)
{
    EXPECT_TRUE(MatchesFilterExtension("/src/demo.asm", ".ASM"));
    EXPECT_TRUE(MatchesFilterExtension("/src/DEMO.Asm", ".ASM"));
    EXPECT_FALSE(MatchesFilterExtension("/src/demo.asm.bak", ".ASM"));
    // An empty extension matches nothing, not even a path that has no extension itself.
    EXPECT_FALSE(MatchesFilterExtension("/src/demo", ""));
    EXPECT_EQ(FilterPattern(".ASM"), "*.asm");
}

} // namespace
} // namespace shell
