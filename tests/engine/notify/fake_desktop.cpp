/*
 * Builds a make-believe desktop by pointing PATH and XDG_RUNTIME_DIR at folders under a given
 * root, and puts the old values back when destroyed. Programs added to it are shell scripts that
 * append their arguments to a log, which Starts reads back. The environment belongs to the whole
 * process, so two of these must be destroyed in reverse order of creation.
 */
#include "tests/engine/notify/fake_desktop.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace notify_testing {

FakeDesktop::FakeDesktop(const std::filesystem::path& root, bool withServiceManager) : bin_(root / "bin") {
    std::filesystem::create_directories(bin_);
    const auto runtime = root / "runtime";
    std::filesystem::create_directories(runtime / "systemd");
    if (withServiceManager) std::ofstream(runtime / "systemd" / "private") << "";
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    if (const char* r = std::getenv("XDG_RUNTIME_DIR")) {
        hadRuntime_ = true;
        oldRuntime_ = r;
    }
    // Only the fakes and the basic tools: no real desktop program can be reached.
    setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

FakeDesktop::~FakeDesktop() {
    setenv("PATH", oldPath_.c_str(), 1);
    // An unset variable differs from an empty one, so it is removed again rather than set to "".
    if (hadRuntime_)
        setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

std::filesystem::path FakeDesktop::AddProgram(const std::string& name, const std::string& output) {
    const auto path = bin_ / name;
    const auto log = bin_ / (name + ".log");
    std::ofstream script(path);
    // Logs each argument in brackets so spaces inside one stay visible.
    script << "#!/bin/sh\nline=\"\"\nfor a in \"$@\"; do line=\"$line[$a]\"; done\n"
           << "echo \"$line\" >> '" << log.string() << "'\n";
    if (!output.empty()) script << "echo '" << output << "'\n";
    script.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::vector<std::string> FakeDesktop::Starts(const std::string& name, std::size_t count) const {
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        // The whole log is read anew in each round, so lines from the round before must go.
        lines.clear();
        std::ifstream in(bin_ / (name + ".log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // With a count of 0 this is true after the first read, so a test expecting no start need
        // not wait out the 5 seconds.
        if (lines.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return lines;
}

} // namespace notify_testing
