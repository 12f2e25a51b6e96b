#pragma once

#include <string_view>
#include <vector>

#include "mScript/DownloadManage/ResVersion.h"

// The bundle description served by the content server.
struct UpdateRes {
    std::vector<ResVersion> Reslist;

    // True when text is a description object; out is left as it was otherwise. Absent or mistyped
    // keys leave their fields empty.
    static bool TryParse(std::string_view text, UpdateRes& out);
};
