/*
 * Plain record of one lock: a point and a lock type.
 */
#pragma once

#include <cstdint>

namespace Orchelle {

struct LockItem {
    int32_t point = 0;
    int32_t lockType = 0;
};

}  // namespace Orchelle
