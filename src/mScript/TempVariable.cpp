/*
 * Keeps the integers in one static map, which a registered reset empties. Reading a missing key
 * returns the default without inserting it.
 */
#include "mScript/TempVariable.h"

#include "engine/core/StaticReset.h"

std::map<std::string, int> TempVariable::IntDic;

namespace {
const engine::StaticReset::Registrar kReset{[] { TempVariable::IntDic.clear(); }};
}

int TempVariable::Get(const std::string& key, int defaultValue) {
    auto it = IntDic.find(key);
    return it == IntDic.end() ? defaultValue : it->second;
}

void TempVariable::Set(const std::string& key, int value) {
    IntDic[key] = value;
}
