// A CMake project outside the repository can add the repository as a subdirectory, link the
// engine and game libraries and run an engine with them.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes a small CMake project into a temporary folder, then configures, builds and runs it as
// separate shell commands. Each step needs the result of the one before, and the last succeeds
// only if the program exits with 0. Output goes to a log file, and this function returns its last
// 3000 characters for the failure messages, since the cause of a failed build tends to stand near
// the end.
std::string Tail(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.size() > 3000 ? all.substr(all.size() - 3000) : all;
}

int Shell(const std::string& command) { return testing_support::RunCommand(command).status; }

TEST(OutOfTreeConsumer, AddsTheRepositoryAndLinksTheEngineGameAndTooling) {
    testing_support::TempDir dir;
    const auto src = dir.path() / "consumer";
    std::filesystem::create_directories(src);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // cmake reads the file.
    std::ofstream(src / "CMakeLists.txt")
        << "cmake_minimum_required(VERSION 3.25)\n"
           "project(consumer CXX)\n"
           "add_subdirectory(\"" HERODRIVE_SOURCE_DIR "\" herodrive)\n"
           "add_executable(consumer main.cpp)\n"
           "target_link_libraries(consumer PRIVATE herodrive::tooling herodrive::game herodrive::engine)\n";
    // The exit code carries the result: 0 only if the scene named Only is active and the coin
    // total reads back as 5.
    std::ofstream(src / "main.cpp") << "#include \"engine/core/engine.h\"\n"
                                       "#include \"engine/core/scene_manager.h\"\n"
                                       "#include \"game/state/game_enums_manager.h\"\n"
                                       "#include \"tooling/drive/drive_script_commands.h\"\n"
                                       "int main() {\n"
                                       "    game::RegisterDriveScriptCommands();\n"
                                       "    engine::Engine e(engine::EngineOptions{});\n"
                                       "    engine::SceneManager::Register(\"Only\", [] {});\n"
                                       "    e.Boot(\"Only\");\n"
                                       "    e.Step(1.f / 60.f);\n"
                                       "    game::GameEnumsManager::SetTotalCoins(5);\n"
                                       "    return engine::SceneManager::ActiveSceneName() == \"Only\" &&\n"
                                       "           game::GameEnumsManager::TotalCoins() == 5 ? 0 : 1;\n"
                                       "}\n";
    const auto build = dir.path() / "build";
    const std::string cmake = HERODRIVE_CMAKE_COMMAND;
    const auto log = dir.path() / "log.txt";
    // A single > truncates the log for each command, so a failure shows the output of its own
    // step. The quotes keep paths with spaces in one piece.
    const std::string quiet = " > \"" + log.string() + "\" 2>&1";
    ASSERT_EQ(Shell("\"" + cmake + "\" -S \"" + src.string() + "\" -B \"" + build.string() +
                    "\" -G Ninja -DCMAKE_BUILD_TYPE=Release" + quiet),
              0)
        << "configure failed:\n"
        << Tail(log);
    // Naming the target builds the consumer and what it links, not everything the added repository
    // defines.
    ASSERT_EQ(Shell("\"" + cmake + "\" --build \"" + build.string() + "\" --target consumer" + quiet), 0)
        << "build failed:\n"
        << Tail(log);
    EXPECT_EQ(Shell("\"" + (build / "consumer").string() + "\"" + quiet), 0) << "the consumer's checks failed:\n"
                                                                             << Tail(log);
}

} // namespace
