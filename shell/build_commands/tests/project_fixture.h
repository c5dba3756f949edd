// The build road with a project: p.PRJ whose LINK list holds a.asm, b.asm,
// ... in the sources folder, and where their module files go.
#pragma once

#include "build_fixture.h"

#include <sstream>
#include <utility>

namespace shell::testing {

class ProjectRoadTest : public BuildRoadTest {
protected:
    using BuildRoadTest::BuildRoadTest;
    void Project(const std::string& first, const std::string& second) { Project({first, second}); }
    // The project p.PRJ of the modules a.asm, b.asm, ... with these texts.
    void Project(const std::vector<std::string>& texts)
    {
        std::string items = "[LINK]\r\n";
        project.link.clear();
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string name = std::string(1, static_cast<char>('a' + i)) + ".asm";
            project.link.push_back(Source(name, texts[i]));
            items += "ITEM_" + std::to_string(i + 1) + "=" + name + "\r\n";
        }
        Source("p.PRJ", items);
        project.buildTarget = (sources / "p.PRJ").string();
        project.projectFolder = sources.Path().string() + "/";
        project.firstFile = project.link.front();
        project.projectOpen = true;
    }
    // The project p.PRJ of these files (names below the sources folder), in
    // this order of its LINK list.
    void NamedProject(const std::vector<std::pair<std::string, std::string>>& files)
    {
        project.link.clear();
        for (const auto& [name, text] : files)
            project.link.push_back(Source(name, text));
        Source("p.PRJ", "[LINK]\r\n");
        project.buildTarget = (sources / "p.PRJ").string();
        project.projectFolder = sources.Path().string() + "/";
        project.firstFile = project.link.front();
        project.projectOpen = true;
    }
    fs::path Lib(const char* name) const { return sources / "OBJ" / name; }
    // The size summary of a build log: the lines that give the sizes.
    static std::vector<std::string> SizeLines(const std::string& log)
    {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            for (const char* start : {"Maximum ", "Exceed ", "Remaining ", "Used "})
                if (line.rfind(start, 0) == 0)
                    lines.push_back(line);
        return lines;
    }
    // The Build pane's text of one command.
    std::string LogOf(int command)
    {
        ::testing::internal::CaptureStdout();
        commands.OnCommand(command);
        return ::testing::internal::GetCapturedStdout();
    }
    // The log and image of one source holding every body below one head.
    std::pair<std::string, std::string> Joined(const std::string& head, const std::vector<std::string>& bodies)
    {
        std::string whole = head;
        for (const std::string& body : bodies)
            whole += body;
        const ProjectLists saved = project;
        project = ProjectLists{};
        fs::remove(sources / "whole.BIN");
        hosts.focusedAsm = Source("whole.asm", whole);
        const std::string log = LogOf(ID_ASSEMBLY);
        project = saved;
        return {log, fs::exists(sources / "whole.BIN") ? ReadFile(sources / "whole.BIN") : std::string()};
    }
};

} // namespace shell::testing
