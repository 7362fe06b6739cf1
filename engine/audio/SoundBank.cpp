/*
 * Files recipes under names and puts off synthesis until GetClip asks for a sound. Looking up an
 * unknown name gives null, false or a gap of 0. The gap is only stored here; spacing repeats is
 * left to the caller.
 */
#include "engine/audio/SoundBank.h"

namespace engine {

void SoundBank::Add(std::string name, SoundRecipe recipe, float minGapSeconds) {
  auto entry = std::make_unique<Entry>();
  entry->recipe = std::move(recipe);
  entry->minGap = minGapSeconds;
  // Replacing a name destroys its old entry, so clip and recipe pointers handed out for it no
  // longer hold.
  entries_[std::move(name)] = std::move(entry);
}

bool SoundBank::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

const SoundRecipe* SoundBank::FindRecipe(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second->recipe;
}

float SoundBank::GetMinGap(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? 0.0f : it->second->minGap;
}

const SoundClip* SoundBank::GetClip(std::string_view name, int sampleRate) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& e = *it->second;
  // Another rate overwrites the same clip object: its address stays, its samples change.
  if (e.clip.sampleRate != sampleRate || e.clip.IsEmpty()) e.clip = Synth::Render(e.recipe, sampleRate);
  return &e.clip;
}

}  // namespace engine
