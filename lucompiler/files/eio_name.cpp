/*
 * Splits a voice name at ".EIO" and writes one macro line, whose form depends on the ending after
 * it and on whether a background path is active.
 */
#include "files/eio_name.h"

#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "platform/no_case.h"

namespace lubrik {

void EmitEioName(std::string& name, TextOutput& out)
{
    size_t eio = name.find(".EIO");
    if (eio == std::string::npos)
        eio = name.size();
    // Searching from ".EIO" on skips underscores in the name itself: "A_B.EIO_2" gives "A_B" and
    // "_2".
    size_t underscore = name.find('_', eio);
    std::string ending = underscore == std::string::npos ? std::string() : name.substr(underscore);
    name.resize(eio);
    const char* suffix = Context().backgroundPathActive ? "_P" : "";
    if (ending.empty())
        out << "\tEIO_Name" << suffix << "\t<" << name << ">\n";
    else if (platform::EqualsNoCase(ending, "_WV"))
        out << "\tEIO_Name" << ending << suffix << "\t<" << name << ">\n";
    else
        out << "\tEIO_Name_X" << suffix << "\t" << name << "\t" << ending.substr(1) << "\n";
}

} // namespace lubrik
