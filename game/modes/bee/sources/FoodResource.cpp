#include "game/modes/bee/sources/FoodResource.h"
