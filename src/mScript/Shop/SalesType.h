#pragma once

#include <string>

// The timed offers; the numbers are saved.
enum class SalesType {
    None = 0,
    GoldSale = 1,
    WildSale = 2,
    LightningSale = 3,
    ItemPackageSale = 4,
    AxeSale = 5,
    SunshineSale = 6,
    HammerSale = 7,
    FirstSale = 8,
    dontgiveup = 9,
};

std::string SalesTypeName(SalesType type);
