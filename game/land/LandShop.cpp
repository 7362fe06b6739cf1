#include "game/land/LandShop.h"

void LandShop::OnCreate() {
  _instance = this;
  layerMask = 1 << 9;  // the land layer
}
