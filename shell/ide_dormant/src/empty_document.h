// The output template's document in the frame: a CEmptyDoc. It opens without
// reading any file; the name it opens becomes its title only, so it has no
// path and makes no recent-file entry.
#pragma once

#include "dormant/empty_doc.h"
#include "ide/documents/ide_document.h"

namespace shell {

class EmptyDocument : public IdeDocument {
public:
    bool OnOpenDocument(const std::string& path) override;
    bool OnNewDocument() override { return empty_.OnNewDocument(); }

private:
    dormant::CEmptyDoc empty_;
};

} // namespace shell
