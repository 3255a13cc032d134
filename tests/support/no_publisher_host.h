#pragma once
// For tests of pages that are not about the publisher services: the running engine's configuration
// host becomes the tests' quiet host (tests/support/quiet_host), whose document switches the menu
// advert, the interstitials, the rate and share prompts and the level-end advert off. Call after the engine is made and
// before the first scene boots; the next engine starts with the bundled host again.
namespace testing_support {

void UseNoPublisherHost();

} // namespace testing_support
