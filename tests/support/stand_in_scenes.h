#pragma once
// Empty scenes under the names of the pages a scene under test leads to, so that a test of the
// play scene's parts can see where it went without building the real pages.
namespace testing_support {

// Registers an empty scene for each page name no scene holds yet (the menu, the selections and
// the result pages), and the loading scene.
void RegisterStandInScenes();

} // namespace testing_support
