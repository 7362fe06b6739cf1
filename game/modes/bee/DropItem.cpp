#include "game/modes/bee/DropItem.h"
