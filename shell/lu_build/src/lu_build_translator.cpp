#include "lu_build/lu_build_translator.h"

#include "lu_build_files.h"
#include "lu_message_listing.h"
#include "lu_translation.h"

namespace shell {

std::optional<int> LuBuildTranslator::Translate(const std::filesystem::path& source)
{
    return TranslateLuSource(NameLuBuildFiles(source));
}

void LuBuildTranslator::ShowLuBuildMessages(bool /*buildOk*/)
{
    PrintLuMessages(); // standard output has no message to select
}

} // namespace shell
