#include "mScript/Lottery/LotteryBoxController.h"
