/*
 * Creates the lasting object that carries VarnNotifications and copies the reminder texts, icon
 * names and opening reward from the design file into it.
 */
#include "game/scenes/reminder_objects.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/data/design_data.h"
#include "game/publisher/varn_notifications.h"
#include "game/state/dont_destroy_on_load.h"

namespace game {

engine::GameObject* BuildVarnNotifications() {
    auto* object = engine::GameObject::Create("VarnNotifications");
    object->AddComponent<DontDestroyOnLoad>();
    auto* notifications = object->AddComponent<VarnNotifications>();
    // Empty texts are dropped, not kept as gaps: of three entries with an empty second one, two
    // remain and the third moves to index 1. Positions in notifString can therefore differ from
    // those in the file.
    for (const DesignNode& text : DesignNode::Root("reminders.json")["notifString"].Items())
        if (std::string line = text.String(""); !line.empty()) notifications->notifString.push_back(std::move(line));
    notifications->smallIcon = DesignValue<std::string>("reminders.json", "smallIcon", "smallicon");
    notifications->largeIcon = DesignValue<std::string>("reminders.json", "largeIcon", "largeicon");
    notifications->openingReward = DesignValue<std::int32_t>("reminders.json", "openingReward", 500);
    // The label that holds the opening reminder's text; it is data, not drawn.
    auto* label = engine::GameObject::Create("openText", object)->AddComponent<engine::Text>();
    label->raycastTarget = false;
    notifications->openText = engine::Ref<engine::Text>(label);
    return object;
}

} // namespace game
