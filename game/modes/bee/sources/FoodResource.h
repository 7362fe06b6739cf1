#pragma once
// A target bees can be sent to that nothing takes pieces from; it never empties.
#include "game/truck/BaseResource.h"

class FoodResource : public engine::ComponentOf<FoodResource, BaseResource> {};
