#pragma once
// What an earlier-style resource is: a house that turns delivered pieces into coins, or food.
enum class ResourceObjType { House = 0, Food = 1 };
