#include "game/modes/bee/FoodResource.h"
