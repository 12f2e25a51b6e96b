#include "mScript/TempVariable.h"

std::map<std::string, int> TempVariable::IntDic;

int TempVariable::Get(const std::string& key, int defaultValue) {
    auto it = IntDic.find(key);
    return it == IntDic.end() ? defaultValue : it->second;
}

void TempVariable::Set(const std::string& key, int value) {
    IntDic[key] = value;
}
