/*
 * Lays a null-terminated argv over the caller's strings and passes it to posix_spawnp, so the
 * program is searched for in PATH and inherits this process's environment.
 */
#include "quiet_spawn.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace bench {

pid_t SpawnQuietly(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns an error number, so pid counts only when that is 0.
    return spawned == 0 ? pid : -1;
}

} // namespace bench
