#pragma once
// Default attribution service: writes its calls to the analytics journal.
#include "game/core/AttributionService.h"

class JournalAttribution : public AttributionService {
 public:
  void Start(const Config& config, engine::SceneObject& host) override;
  bool IsStarted() const { return started_; }

 private:
  bool started_ = false;
};
