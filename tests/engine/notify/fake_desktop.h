#pragma once
// Stand-ins for the desktop's programs (systemd-run, systemctl, notify-send, the game) as small
// executables in a folder put first on PATH. Each writes the arguments it was started with, one
// line per start, to <name>.log, so a test sees exactly what the game asked the desktop to do.
#include <filesystem>
#include <string>
#include <vector>

namespace notify_testing {

class FakeDesktop {
public:
    // `withServiceManager`: whether a user service manager seems to run (XDG_RUNTIME_DIR/systemd/private).
    FakeDesktop(const std::filesystem::path& root, bool withServiceManager);
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // Adds a program that logs its arguments and prints `output`.
    std::filesystem::path AddProgram(const std::string& name, const std::string& output = {});
    // The logged starts of `name`, waiting up to a few seconds for `count` of them.
    std::vector<std::string> Starts(const std::string& name, std::size_t count = 1) const;

private:
    std::filesystem::path bin_;
    std::string oldPath_;
    std::string oldRuntime_;
    bool hadRuntime_ = false;
};

} // namespace notify_testing
