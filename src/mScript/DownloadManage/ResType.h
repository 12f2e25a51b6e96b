#pragma once

// Kind of downloadable content.
enum class ResType { GameBg = 0, IslandInfo = 1, WelfareTime = 2 };
