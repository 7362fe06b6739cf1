/*
 * Keeps the process's sound settings in one shared State and hands clips and volumes to the
 * attached output. An effect passes a chain of checks and is played at once. Music is a remembered
 * name that SyncMusic weighs against volume, mute, bank and output to start or stop the loop. The
 * output holds on to clips, so it is told to forget them before the bank replaces or drops any.
 * Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "engine/audio/AudioOutput.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
  SoundBank bank;
  AudioOutput* output = nullptr;
  float effectsVolume = 1.0f, musicVolume = 1.0f;
  bool effectsMuted = false, musicMuted = false;
  std::string music;
  bool musicPlaying = false;  // the output is looping `music` now
  // The transparent std::less<> lets these containers be searched with a string_view without
  // building a string.
  std::map<std::string, int, std::less<>> requests;
  std::map<std::string, Clock::time_point, std::less<>> lastHeard;
  std::set<std::string, std::less<>> reportedUnknown;
};

State& S() {
  static State state;
  return state;
}

float Effective(float volume, bool muted) { return muted ? 0.0f : volume; }

constexpr float kMusicFade = 0.8f;

// Starts or stops the loop so that the output plays what the settings say.
void SyncMusic() {
  State& s = S();
  if (!s.output) {
    s.musicPlaying = false;
    return;
  }
  const bool wanted = !s.music.empty() && Effective(s.musicVolume, s.musicMuted) > 0.0f;
  if (wanted && !s.musicPlaying) {
    // Without a clip musicPlaying stays false, so the next sync tries again.
    if (const SoundClip* clip = s.bank.GetClip(s.music, s.output->GetSampleRate())) {
      s.output->PlayLoop(*clip, kMusicFade);
      s.musicPlaying = true;
    }
  } else if (!wanted && s.musicPlaying) {
    s.output->StopLoop(kMusicFade);
    s.musicPlaying = false;
  }
}

// A mute is sent as volume 0 while the stored volume stays: 0.6 muted sends 0, and unmuting sends
// 0.6 again.
void SendVolumes() {
  State& s = S();
  if (!s.output) return;
  s.output->SetEffectsVolume(Effective(s.effectsVolume, s.effectsMuted));
  s.output->SetMusicVolume(Effective(s.musicVolume, s.musicMuted));
}

// NaN is caught first because std::clamp would let it through.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Audio::AddSound(std::string name, SoundRecipe recipe, float minGapSeconds) {
  State& s = S();
  // A clip the output holds may be replaced; it lets go of all of them first.
  if (s.output && s.bank.Has(name)) {
    s.output->ForgetClips();
    s.musicPlaying = false;
  }
  s.bank.Add(std::move(name), std::move(recipe), minGapSeconds);
  SyncMusic();
}

const SoundBank& Audio::GetBank() { return S().bank; }
bool Audio::HasSound(std::string_view name) { return S().bank.Has(name); }

void Audio::SetOutput(AudioOutput* output) {
  State& s = S();
  if (s.output == output) return;
  // The old output is called here, so it must still be alive when it is replaced or detached.
  if (s.output) s.output->ForgetClips();
  s.output = output;
  s.musicPlaying = false;
  // Volumes go first, so that a loop started by the sync begins at the right level.
  SendVolumes();
  SyncMusic();
}

bool Audio::HasOutput() { return S().output != nullptr; }

bool Audio::PlayEffect(std::string_view name) {
  State& s = S();
  auto counted = s.requests.find(name);
  if (counted == s.requests.end()) counted = s.requests.emplace(std::string(name), 0).first;
  // Counted before any check, so unknown, muted and too early requests count too.
  ++counted->second;
  if (!s.bank.Has(name)) {
    if (s.reportedUnknown.insert(std::string(name)).second) Log::Warningf("No sound named '{}'", name);
    return false;
  }
  if (!s.output || Effective(s.effectsVolume, s.effectsMuted) <= 0.0f) return false;
  const Clock::time_point now = Clock::now();
  auto last = s.lastHeard.find(name);
  const auto gap = std::chrono::duration<float>(s.bank.GetMinGap(name));
  // With a gap of 0.05 s, a sound heard at 1.00 s is refused at 1.03 s and heard at 1.06 s. The
  // refusal does not restart the gap, since lastHeard changes only after a play.
  if (last != s.lastHeard.end() && now - last->second < gap) return false;
  const SoundClip* clip = s.bank.GetClip(name, s.output->GetSampleRate());
  if (!clip || clip->IsEmpty()) return false;
  s.output->PlayEffect(*clip);
  s.lastHeard[std::string(name)] = now;
  return true;
}

void Audio::PlayMusic(std::string_view name) {
  State& s = S();
  if (s.music == name) {
    SyncMusic();
    return;
  }
  if (!name.empty() && !s.bank.Has(name) && s.reportedUnknown.insert(std::string(name)).second)
    Log::Warningf("No sound named '{}'", name);
  s.music = std::string(name);
  s.musicPlaying = false;  // the next sync fades the old loop over to this one
  // An unknown name stops the old loop but stays in `music`, so a later AddSound under that name
  // starts it.
  if (s.music.empty() || !s.bank.Has(s.music)) {
    if (s.output) s.output->StopLoop(kMusicFade);
    return;
  }
  SyncMusic();
}

void Audio::StopMusic() { PlayMusic(""); }
const std::string& Audio::GetMusic() { return S().music; }

void Audio::SetEffectsVolume(float volume) {
  S().effectsVolume = Unit(volume);
  SendVolumes();
}
float Audio::GetEffectsVolume() { return S().effectsVolume; }
void Audio::SetEffectsMuted(bool muted) {
  S().effectsMuted = muted;
  SendVolumes();
}
bool Audio::IsEffectsMuted() { return S().effectsMuted; }
void Audio::SetMusicVolume(float volume) {
  S().musicVolume = Unit(volume);
  SendVolumes();
  SyncMusic();
}
float Audio::GetMusicVolume() { return S().musicVolume; }
void Audio::SetMusicMuted(bool muted) {
  S().musicMuted = muted;
  SendVolumes();
  SyncMusic();
}
bool Audio::IsMusicMuted() { return S().musicMuted; }

int Audio::CountRequests(std::string_view name) {
  const State& s = S();
  auto it = s.requests.find(name);
  return it == s.requests.end() ? 0 : it->second;
}

int Audio::CountAllRequests() {
  int n = 0;
  for (const auto& [name, count] : S().requests) n += count;
  return n;
}

void Audio::ResetForTests() {
  State& s = S();
  // Must come before the state is replaced, which destroys the bank.
  if (s.output) s.output->ForgetClips();
  s = State{};
}

}  // namespace engine
