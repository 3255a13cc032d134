/*
 * Points the publisher address at a folder in the source tree through a file URL that ends in a
 * slash.
 */
#include "tests/support/no_publisher_host.h"

#include "engine/device/app_settings.h"

#include <filesystem>

namespace testing_support {

void UseNoPublisherHost() {
    const auto quiet = std::filesystem::path(HERODRIVE_SOURCE_DIR) / "tests/support/quiet_host/";
    engine::AppSettings::Override(engine::AppSettings::kPublisherUrlKey, "file://" + quiet.string());
}

} // namespace testing_support
