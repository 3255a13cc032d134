// Numbers on the command line: a count or a time that is not a finite, non-negative number in
// range ends the run at once with status 2 and says why (never a run of 0 frames, or one that
// never ends).
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppCommandLine, CountsAndTimesOutsideTheirRangeExitWithTwoAndAMessage) {
    const struct {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"--headless --frames 1e30", "--frames needs a non-negative number, not '1e30'"},
        {"--headless --frames inf", "--frames needs a non-negative number, not 'inf'"},
        {"--headless --frames nan", "--frames needs a non-negative number, not 'nan'"},
        {"--headless --frames 2.5", "--frames needs a non-negative number, not '2.5' (whole frames"},
        {"--headless --frames -1", "--frames needs a non-negative number, not '-1'"},
        {"--headless --seconds nan", "--seconds needs a non-negative number, not 'nan'"},
        {"--headless --seconds inf", "--seconds needs a non-negative number, not 'inf'"},
        {"--headless --seconds 1e400", "--seconds needs a non-negative number, not '1e400'"},
        {"--headless --seconds 4e7", "--seconds needs a non-negative number, not '4e7' (seconds up to 31536000)"},
        {"--screenshot x.png --after nan", "--after needs a non-negative number, not 'nan'"},
    };
    for (const auto& c : cases) {
        // A run that took the number would go on for ever; the time limit turns that into a failure.
        const testing_support::CommandResult r =
            testing_support::RunCommand("timeout 20 \"" HERODRIVE_APP_PATH "\" " + std::string(c.args));
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << "for " << c.args << " found: " << r.output;
    }
}

TEST(AppCommandLine, WholeAndFractionalNumbersInRangeAreTaken) {
    for (const char* args :
         {"--headless --frames 3", "--headless --frames 1e1", "--headless --seconds 0.25", "--headless --seconds 0"}) {
        testing_support::TempDir data;
        const testing_support::CommandResult r =
            testing_support::RunCommand("timeout 60 \"" HERODRIVE_APP_PATH "\" " + std::string(args) +
                                        " --data-dir \"" + data.path().string() + "\"");
        EXPECT_EQ(r.status, 0) << args << "\n" << r.output;
    }
}

} // namespace
