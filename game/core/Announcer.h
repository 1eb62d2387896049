#pragma once
// Where the table and the battle send their announcements ("New ball!"). The level's banner is
// the announcer behind it; gameplay code calls `Announce`, so it needs no header of the level, and
// a scene without a banner shows nothing rather than breaking.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace game {

class Announcer : public engine::Component {
public:
    /// Queues an announcement at a size and for a time made for a large message across the table.
    static void Announce(std::string text, float fontSize, float animTime);

    /// Makes an announcement that will come later ready now (its glyphs at the size it will
    /// show at), so showing it costs nothing during play.
    static void PrepareAnnouncement(const std::string& text, float fontSize);

    virtual void AddTextFeedback(std::string text, float fontSize, float animTime) = 0;
    /// `boss`: for the boss's banner.
    virtual void Prepare(const std::string& text, float fontSize, bool boss) = 0;

protected:
    /// The announcer the static call reaches; empty once it has been removed.
    static engine::Ref<Announcer> current;
};

}  // namespace game
