// A document opened from a text, with an edit buffer on it.
#pragma once

#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/edit_buffer.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace editor::testing {

using Lines = std::vector<std::string>;

// The text goes through a real file and the normal open call, so the document finds its line
// breaks and encoding itself.
struct Editing {
    explicit Editing(std::string_view text, int blockLines = LineStore::kDefaultBlockLines,
                     const std::string& name = "t.asm")
        : document(set, blockLines)
    {
        // An ASSERT macro cannot stand in a constructor, so a failed open is reported and the test
        // runs on.
        EXPECT_TRUE(document.OnOpenDocument(folder.Write(name, text).string()));
    }

    Lines Texts() const
    {
        Lines texts;
        for (int i = 0; i < document.LineCount(); ++i)
            texts.emplace_back(document.Line(i).text);
        return texts;
    }
    void Type(std::string_view bytes)
    {
        for (char c : bytes)
            buffer.TypeChar(static_cast<unsigned char>(c));
    }
    int UndoAll()
    {
        int steps = 0;
        for (; buffer.CanUndo(); ++steps)
            buffer.Undo();
        return steps;
    }

    // The order matters: the document is built on the set and the buffer on the document, and
    // destruction runs the other way.
    platform::TemporaryFolder folder;
    DocumentSet set;
    CMEditDoc document;
    EditBuffer buffer{document};
};

} // namespace editor::testing
