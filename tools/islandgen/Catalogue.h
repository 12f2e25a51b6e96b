#pragma once

// The island scene's prepared objects, by the index an island layout names them with. The
// scene's island builder holds them in this order (a game test compares the two); entry 0 is the
// boat. Written next to the layouts as objects.json.
namespace catalogue {

enum Index {
    Boat = 0,
    CloudBig,
    CloudSmall,
    CloudLong,
    FlowerRed,
    FlowerYellow,
    FlowerBlue,
    TreePalm,
    TreeRound,
    TreePine,
    TreeAutumn,
    TreeBlossom,
    GullFlock,
    BG,
    Count
};

inline const char* const kNames[Count] = {
    "Boat",     "CloudBig",  "CloudSmall", "CloudLong",  "FlowerRed",   "FlowerYellow", "FlowerBlue",
    "TreePalm", "TreeRound", "TreePine",   "TreeAutumn", "TreeBlossom", "GullFlock",    "BG"};

}  // namespace catalogue
