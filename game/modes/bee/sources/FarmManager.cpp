#include "game/modes/bee/sources/FarmManager.h"
