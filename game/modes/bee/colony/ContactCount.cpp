/*
 * Keeps one running count per collider; an entry that falls to zero stays in the list, so a later
 * enter counts up from there again.
 */
#include "game/modes/bee/colony/ContactCount.h"

#include <algorithm>

int ContactCount::Change(engine::Collider& other, int delta) {
  // Colliders gone from the world leave no touch behind.
  std::erase_if(_contacts, [](const Contact& c) { return !c.collider || !c.collider->IsRegistered(); });
  for (Contact& c : _contacts)
    if (c.collider.Get() == &other) {
      c.count = std::max(0, c.count + delta);
      return c.count;
    }
  if (delta <= 0) return 0;
  _contacts.push_back({engine::Ref<engine::Collider>(&other), delta});
  return delta;
}
