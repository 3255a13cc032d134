#pragma once
// `herodrive --headless --list-elements [SCENE]`: opens each scene in a fresh headless run (fixed
// seed, loads in lockstep, no network), lets its entrance finish and prints the names a script can
// tap or read there as a Markdown table — the one between the element markers in README.md,
// which scripts/readme-elements rewrites from this output.
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

// One way into a scene for the listing: a title for the table and the script that gets there.
struct SceneVisit {
    std::string scene;  // the scene's registered name
    std::string title;  // how the table names it ("GamePlay" with a note for its variants)
    std::string script; // run after the start-up flow has reached the menu
};

// Every registered scene, the play scene twice (a career level and free roam), in the order the
// game registers them.
std::vector<SceneVisit> ElementListVisits();

// Prints the table for the visits of `scene` (every visit when empty). Returns 0, or 2 with a
// message on `errors` when no scene has that name or a visit did not reach its scene.
int ListSceneElements(const std::string& scene, std::ostream& out, std::ostream& errors);

} // namespace game
