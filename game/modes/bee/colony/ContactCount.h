#pragma once
// How many of a queen's colliders touch each other collider. A queen has several
// (its seeking sphere, its body): a target counts once however many touch it, so
// only the first touch adds it and only the last leave takes it away.
#include <vector>

#include "engine/physics/Collider.h"

class ContactCount {
 public:
  // Touches of `other` after this event (enter +1, leave -1); never below zero.
  int Change(engine::Collider& other, int delta);

 private:
  struct Contact {
    engine::Ref<engine::Collider> collider;
    int count = 0;
  };
  std::vector<Contact> _contacts;
};
