// Animator parameters and avatar: typed values, defaults for unknown names, no retyping.
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Checks an animator's named parameters and its avatar slot. The first test writes one parameter
// of each type, provokes a type clash while listening to the log, then reads every name through
// all three getters. The second gives the animator an avatar and switches it off.
class AnimatorTest : public testing_support::EngineTest {};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndUnknownOnesReadAsDefaults) {
    auto* a = GameObject::Create("Hero")->AddComponent<Animator>();
    a->SetInteger("anim", 3);
    a->SetFloat("Forward", 0.75f);
    a->SetBool("OnGround", true);
    // The count stays at three: anim, Forward and OnGround.
    a->SetInteger("anim", 4); // overwriting keeps one parameter
    EXPECT_EQ(a->parameterCount(), 3) << "expected three parameters, found " << a->parameterCount();

    std::vector<std::string> lines;
    // The listener writes into the local lines vector, so it has to be removed before that goes
    // out of scope. The tag test keeps other parts' log lines out of the count.
    const int id = AddLogListener([&](std::string_view tag, std::string_view m) {
        if (tag == "anim") lines.emplace_back(m);
    });
    // Quiet mode must not stop listeners, since the clash line is still expected in lines.
    SetLogQuiet(true);
    a->SetFloat("anim", 9.f); // wrong type: refused, the integer stays
    SetLogQuiet(false);
    RemoveLogListener(id);
    ASSERT_EQ(lines.size(), 1u) << "a type clash is reported once in the log";
    EXPECT_NE(lines[0].find("anim"), std::string::npos) << "the log line names the parameter: " << lines[0];

    // What each of the three getters should return for one name.
    struct Case {
        const char* name;
        int i;
        float f;
        bool b;
    };
    // anim reads 4, not 9, because the float write was refused, and GetFloat gives 0 for it
    // instead of converting the 4.
    const Case cases[] = {
        {"anim", 4, 0.f, false}, // an integer reads 0 / false as another type
        {"Forward", 0, 0.75f, false},
        {"OnGround", 0, 0.f, true},
        {"Missing", 0, 0.f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->GetInteger(c.name), c.i)
            << c.name << ": expected integer " << c.i << ", found " << a->GetInteger(c.name);
        EXPECT_EQ(a->GetFloat(c.name), c.f)
            << c.name << ": expected float " << c.f << ", found " << a->GetFloat(c.name);
        EXPECT_EQ(a->GetBool(c.name), c.b) << c.name << ": expected bool " << c.b;
    }
    // Checked after the loop, when all three getters have already asked for Missing.
    EXPECT_FALSE(a->HasParameter("Missing")) << "reading a parameter does not create it";
}

TEST_F(AnimatorTest, AvatarSlotTakesTheCharactersSkeleton) {
    auto* a = GameObject::Create("Hero")->AddComponent<Animator>();
    EXPECT_FALSE(a->isHuman()) << "no avatar at creation";
    // Both avatars are human, so only the name shows that the second one was taken.
    const std::vector<Avatar> avatars = {{"HeroA", true}, {"HeroB", true}};
    a->avatar = avatars[1];
    EXPECT_EQ(a->avatar.name, "HeroB");
    EXPECT_TRUE(a->isHuman());
    a->SetEnabled(false);
    EXPECT_FALSE(a->enabled()) << "an animator can be switched off";
    EXPECT_EQ(a->avatar, avatars[1]) << "switching it off keeps its avatar";
}

} // namespace
