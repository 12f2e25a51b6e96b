#pragma once

// The shared coin burst's template: the burst object and its coin images.
class CoinBlastTemplate {
  public:
    static constexpr const char* kName = "newcoinblast";
    static constexpr int kCoins = 10;
    static constexpr float kCoinSize = 72.0f;
    static constexpr const char* kCoinSprite = "Coin";

    static void Register();
};
