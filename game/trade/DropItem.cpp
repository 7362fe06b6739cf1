#include "game/trade/DropItem.h"
