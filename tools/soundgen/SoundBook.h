#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

// Every sound the game plays, by the name it plays it with.
class SoundBook {
  public:
    struct Entry {
        std::string name;
        bool music;
        std::function<Synth()> make;
    };

    static std::vector<Entry> All();
};
