/*
 * Turns a sale kind into its enumerator's spelling, and a number outside 0 to 9 into its decimal
 * digits.
 */
#include "mScript/Shop/SalesType.h"

std::string SalesTypeName(SalesType type) {
    static const char* const kNames[] = {
        "None",    "GoldSale",     "WildSale",   "LightningSale", "ItemPackageSale",
        "AxeSale", "SunshineSale", "HammerSale", "FirstSale",     "dontgiveup"};
    const int i = static_cast<int>(type);
    if (i < 0 || i > 9) return std::to_string(i);
    return kNames[i];
}
