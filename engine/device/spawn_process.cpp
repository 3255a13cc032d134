/*
 * Starts programs without a shell, collects them once they end, and searches PATH. A process id
 * from SpawnDetached belongs in a list that is passed to ReapFinished from time to time, because
 * nothing here waits for the child.
 */
#include "engine/device/spawn_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace engine {

int SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    // The pointers borrow the strings in `argv`, which outlive the call; the list must end with a
    // null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns an error number, 0 for success; `pid` counts only in that case.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? static_cast<int>(pid) : -1;
}

void ReapFinished(std::vector<int>& pids) {
    std::erase_if(pids, [](int pid) {
        int status = 0;
        // 0 means still running, so the id stays. The child's own id means it was collected, and
        // -1 that there is nothing to wait for; both drop the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) {
            const std::string candidate = std::string(dir) + "/" + name;
            // Directories can pass the X_OK test as well, so they are ruled out separately. Empty
            // PATH entries are skipped above.
            if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return true;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace engine
