/*
 * Ties the build's translator interface to the shared Lu translation, and sends the resulting
 * messages to the pane sink or, when none is set, to standard output.
 */
#include "lu_build/lu_build_translator.h"

#include "lu_build_files.h"
#include "lu_message_listing.h"
#include "lu_translation.h"

#include "build_messages/lu_message_lists.h"

namespace shell {

std::optional<int> LuBuildTranslator::Translate(const std::filesystem::path& source)
{
    return TranslateLuSource(NameLuBuildFiles(source));
}

void LuBuildTranslator::ShowLuBuildMessages(bool /*buildOk*/)
{
    if (!sink_)
        return PrintLuMessages(); // standard output has no message to select
    EachLuListingLine(LuErrorList(), sink_);
}

} // namespace shell
