#pragma once

#include <string>

// One published file of a bundle: the lowest app version code it is for, and where it lives.
struct ResUrl {
    int version = 0;
    std::string url;
};
