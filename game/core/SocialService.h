#pragma once
// The social service: app activation and app events.
#include <functional>
#include <map>
#include <optional>
#include <string>

class SocialService {
 public:
  using Parameters = std::map<std::string, int>;
  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  // onComplete runs when initialisation ends; onShowHide(shown) whenever the game is
  // shown again or hidden.
  virtual void Init(std::function<void()> onComplete, std::function<void(bool shown)> onShowHide) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<float> value = std::nullopt,
                           const Parameters& parameters = {}) = 0;
  // The application went to the background (false) or came back (true).
  virtual void SetShown(bool shown) = 0;
};
