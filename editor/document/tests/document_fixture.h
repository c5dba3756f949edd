// A document set with recording hosts in a temporary folder.
#pragma once

#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/testing/recording_hosts.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace editor::testing {

// Gives each test its own folder, hosts and document set, so that marks, counters and messages do
// not carry over between tests.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() : set({&ui, &assembler, &breakpoints}) {}

    std::string Write(const std::string& name, std::string_view bytes) { return folder.Write(name, bytes).string(); }
    std::string Read(const std::string& name) { return folder.Read(name); }

    // A document opened from `bytes` written to `name`.
    std::unique_ptr<CMEditDoc> Open(const std::string& name, std::string_view bytes)
    {
        auto document = std::make_unique<CMEditDoc>(set);
        // A failed open is reported but the document is still returned, so the test goes on with
        // it. The document refers to the set and must be destroyed before it.
        EXPECT_TRUE(document->OnOpenDocument(Write(name, bytes)));
        return document;
    }

    static std::vector<std::string> Texts(const CMEditDoc& document)
    {
        std::vector<std::string> texts;
        // The texts are copied, so they stay valid when the document is edited afterwards.
        for (int i = 0; i < document.LineCount(); ++i)
            texts.emplace_back(document.Line(i).text);
        return texts;
    }

    platform::TemporaryFolder folder;
    RecordingUi ui;
    RecordingAssembler assembler;
    RecordingBreakpoints breakpoints;
    // Declared last because it holds pointers to the hosts above: members are built in order of
    // declaration and destroyed in reverse.
    DocumentSet set;
};

} // namespace editor::testing
