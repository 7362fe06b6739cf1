#pragma once
// Default social service: initialises at once and writes its calls to the journal.
#include "game/core/SocialService.h"

class JournalSocial : public SocialService {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onComplete, std::function<void(bool shown)> onShowHide) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> value, const Parameters& parameters) override;
  void SetShown(bool shown) override;

 private:
  bool initialized_ = false;
  std::function<void(bool)> onShowHide_;
};
