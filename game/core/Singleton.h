#pragma once
// Plain-object singleton created with T's default constructor on first access.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
};
