// The output template as the frame holds it (template 204, apart from the
// document manager): opening a title makes a CEmptyDoc of that title in a
// new child frame with an error view. The program itself opens none.
#pragma once

#include "dormant/output_message_cursor.h"

namespace shell {

class CIdeDocManager;
class DocTemplate;

class FrameOutputTemplate : public dormant::OutputTemplate {
public:
    FrameOutputTemplate(CIdeDocManager& manager, DocTemplate& errorViewTemplate)
        : manager_(manager), template_(errorViewTemplate)
    {
    }

    std::pair<QWidget*, dormant::CErrorView*> OpenDocument(std::string_view title) override;

private:
    CIdeDocManager& manager_;
    DocTemplate& template_;
};

} // namespace shell
