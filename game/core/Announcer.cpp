/*
 * Both static calls look up `current` each time and do nothing while it is empty, so callers need
 * no check.
 */
#include "game/core/Announcer.h"

#include <utility>

namespace game {

engine::Ref<Announcer> Announcer::current;

void Announcer::Announce(std::string text, float fontSize, float animTime) {
    if (Announcer* announcer = current.Get()) announcer->AddTextFeedback(std::move(text), fontSize, animTime);
}

void Announcer::PrepareAnnouncement(const std::string& text, float fontSize) {
    // False means the text is not prepared for the boss's banner.
    if (Announcer* announcer = current.Get()) announcer->Prepare(text, fontSize, false);
}

}  // namespace game
