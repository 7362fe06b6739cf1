#include "game/modes/bee/FarmManager.h"
