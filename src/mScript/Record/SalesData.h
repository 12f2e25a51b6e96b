#pragma once

#include "engine/util/DateTime.h"
#include "mScript/Shop/SalesType.h"

// The state of one timed offer.
struct SalesData {
    ::SalesType SalesType = ::SalesType::None;
    engine::DateTime SalesStartingTime;
    int TokenCount = 0;
};
