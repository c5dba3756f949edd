// Project files: the input opened as FUZZ.PRJ, its lists loaded and saved
// back as the program does when a project opens and closes. Saved lists
// must load again as they were saved.
#include "fuzz_workspace.h"

#include "project/project_file.h"
#include "project/project_lists.h"
#include "project/project_open.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path path = workspace.StartInput("FUZZ.PRJ", fuzz::AsText(data, size));
    // Files a project may name, so that its lists hold items.
    workspace.KeepFile("main.asm", "");
    workspace.AddFile("sub/part.asm", "");

    shell::ProjectLists project;
    shell::ProjectHost host;
    shell::OpenProject(project, path.string(), host);
    shell::SetProjectTarget(project, path.string());
    shell::LoadProjectLists(project);
    if (shell::SaveProjectLists(project)) {
        shell::ProjectLists again;
        shell::SetProjectTarget(again, path.string());
        shell::LoadProjectLists(again);
        if (again.link != project.link || again.head != project.head || again.depend != project.depend)
            __builtin_trap();
    }
    shell::ProjectTitleSuffix(project);
    return 0;
}
