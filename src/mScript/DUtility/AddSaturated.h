#pragma once

#include <algorithm>
#include <climits>

// Counters kept in saves stop at the ends of their range instead of wrapping.
inline int AddSaturated(int value, long long change) {
    return static_cast<int>(std::clamp(static_cast<long long>(value) + change,
                                       static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
