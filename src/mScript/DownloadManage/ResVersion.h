#pragma once

#include <string>
#include <vector>

#include "mScript/DownloadManage/ResUrl.h"

// A bundle's entry in the description.
struct ResVersion {
    std::string name;
    std::vector<ResUrl> files;
};
