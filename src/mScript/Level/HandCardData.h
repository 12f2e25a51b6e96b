#pragma once

#include <cstdint>
#include <string>

// One fixed stock card; `type` is compared exactly.
struct HandCardData {
    std::string type;
    int32_t rank = 0;
    std::string dsuit;
};
