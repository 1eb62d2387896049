#pragma once
// What a level's end panels report: the kills, the soldiers that reached the base, the balls
// lost down the drain, how long the level lasted, and on a win a rating of one to three stars by
// the base's health left (three at two thirds or more, two at a third or more, one below).
#include <string>

namespace game {

struct LevelResults {
    int kills = 0;
    int breaches = 0;
    int ballsLost = 0;
    float seconds = 0;
    /// 0 on a loss: the lost panel shows no stars.
    int stars = 0;

    static int StarsFor(int healthLeft, int maxHealth);
    /// "m:ss", whole seconds rounded down.
    static std::string Clock(float seconds);
};

}  // namespace game
