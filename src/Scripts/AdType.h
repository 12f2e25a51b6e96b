/*
 * Names the ad formats that a readiness check can ask about.
 */
#pragma once

enum class AdType { BANNER = 0, FULLSCREEN = 1, VIDEO = 2 };
