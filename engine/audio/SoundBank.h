#pragma once
// Sounds by name: each a recipe, rendered into a clip the first time it is asked for
// at a sample rate. Clips keep their place in memory while the bank holds them, so a
// mixer may play them without a copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/Synth.h"

namespace engine {

class SoundBank {
 public:
  // Adds or replaces a sound. Repeats of it closer together than `minGapSeconds` are
  // dropped, so that a crowd of the same event does not pile up into noise.
  void Add(std::string name, SoundRecipe recipe, float minGapSeconds = 0.05f);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;
  const SoundRecipe* FindRecipe(std::string_view name) const;
  float GetMinGap(std::string_view name) const;
  // The sound rendered at `sampleRate` (again if it was rendered at another rate); null when unknown.
  const SoundClip* GetClip(std::string_view name, int sampleRate);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    SoundRecipe recipe;
    float minGap = 0.0f;
    SoundClip clip;
  };
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

}  // namespace engine
