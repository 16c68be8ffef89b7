// Makes a level for an answer: a maze of one-cell corridors carved up to the border,
// with loops and dead ends, the answer's letters placed so that the fair route takes
// about a target time, decoys beside the route and monsters in side corridors (or
// behind a decoy, where they cannot reach the route). Repeatable for a seed.
#pragma once

#include "levelfile/level_read.h"

#include <cstdint>
#include <string>
#include <vector>

// A small generator of our own, so that a seed gives the same level everywhere.
class LevelRandom {
  public:
    explicit LevelRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next();
    int below(int n); // 0 .. n - 1
    double unit();    // [0, 1)

  private:
    uint64_t state_;
};

struct LevelPlan {
    int n = 10;                // cells 0..n, the border on 0 and n (the editor's size)
    std::string answer;        // A-Z, at most 11 letters
    double targetSeconds = 25; // the fair route's time at a person's pace to aim at
    int decoys = 2;
    int monsters = 1;
    bool trappedMonsters = false; // each monster behind a decoy it cannot pass
    double straightness = 0.5;    // how often a corridor runs on straight
    // No monster starts, nor walks on its first straight walk, within a cell of the
    // route (a monster's first walk never reaches the route in any level).
    bool monstersClearOfRoute = false;
    // The first view from the start shows no letter but the answer's first.
    bool clearFirstView = true;
};

// A level that passes levelcheck (a fair route within 70 % of the clock at a person's
// pace, no monster walking onto it) for every answer of 3 to 11 letters A-Z: when the
// tries at the plan fail, fewer decoys and monsters, a larger maze and a shorter route
// are tried, and at last a winding corridor with the letters along it. questionLines
// are stored as given. Its file's bytes: levelFileText (level_write.h).
LevelData generateLevel(const LevelPlan& plan, const std::vector<std::string>& questionLines,
                        uint64_t seed);
// The last resort: a corridor winding through a maze of n + 1 cells a side in rows, the
// answer's letters on every second cell of it out of the first view, no decoy, no
// monster; fair for every answer of up to 11 letters from n = 12 on.
LevelData corridorLevel(const std::string& answer, int n);
