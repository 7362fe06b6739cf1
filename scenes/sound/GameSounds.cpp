#include "scenes/sound/GameSounds.h"

#include <initializer_list>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

namespace islehaul::sound {
namespace {

using engine::Envelope;
using engine::SoundRecipe;
using engine::Synth;
using engine::Tone;
using engine::Wave;

float Hz(const char* note) { return Synth::NoteHz(note); }

// A tone that is struck and dies away: no sustain, `decay` long.
Tone Struck(Wave wave, float start, float pitch, float decay, float gain, float pitchEnd = 0.0f) {
  Tone t;
  t.wave = wave;
  t.start = start;
  t.pitch = pitch;
  t.pitchEnd = pitchEnd;
  t.length = decay;
  t.gain = gain;
  t.envelope = Envelope{0.002f, decay, 0.0f, 0.02f};
  return t;
}

// A tone that swells in and holds for `length`, then fades over `release`.
Tone Held(Wave wave, float start, float pitch, float length, float gain, float attack, float release) {
  Tone t;
  t.wave = wave;
  t.start = start;
  t.pitch = pitch;
  t.length = length;
  t.gain = gain;
  t.envelope = Envelope{attack, 0.0f, 1.0f, release};
  return t;
}

Tone Filtered(Tone t, float lowPass) {
  t.lowPass = lowPass;
  return t;
}

Tone Panned(Tone t, float pan) {
  t.pan = pan;
  return t;
}

Tone Wobbly(Tone t, float rate, float semitones) {
  t.vibratoRate = rate;
  t.vibratoDepth = semitones;
  return t;
}

SoundRecipe Sound(std::initializer_list<Tone> tones, float volume = 1.0f) {
  SoundRecipe r;
  r.tones = tones;
  r.volume = volume;
  return r;
}

// --- effects -------------------------------------------------------------------------

// An axe on wood: a hollow knock that drops in pitch and a short dull splinter of noise.
SoundRecipe HitTree() {
  return Sound({Struck(Wave::Sine, 0.0f, 260.0f, 0.09f, 0.7f, 150.0f),
                Struck(Wave::Triangle, 0.0f, 520.0f, 0.04f, 0.25f, 300.0f),
                Filtered(Struck(Wave::Noise, 0.0f, 0.0f, 0.035f, 0.35f), 1800.0f)});
}

// A pick on stone: a bright clack with a ringing overtone and a sharp grit of noise.
SoundRecipe HitRock() {
  return Sound({Filtered(Struck(Wave::Square, 0.0f, 880.0f, 0.05f, 0.3f, 620.0f), 3500.0f),
                Struck(Wave::Sine, 0.0f, 1760.0f, 0.12f, 0.2f),
                Filtered(Struck(Wave::Noise, 0.0f, 9000.0f, 0.04f, 0.45f), 6000.0f),
                Struck(Wave::Sine, 0.0f, 180.0f, 0.06f, 0.35f, 120.0f)});
}

// A tree or rock giving way: a low thump under a long crumbling rumble.
SoundRecipe NodeBreak() {
  Tone crumble = Filtered(Struck(Wave::Noise, 0.02f, 1400.0f, 0.42f, 0.55f), 900.0f);
  crumble.envelope.attack = 0.02f;
  return Sound({Struck(Wave::Sine, 0.0f, 110.0f, 0.3f, 0.8f, 45.0f), crumble,
                Filtered(Struck(Wave::Noise, 0.18f, 600.0f, 0.25f, 0.35f), 500.0f),
                Struck(Wave::Triangle, 0.0f, 220.0f, 0.12f, 0.3f, 90.0f)});
}

// A piece lifted: a small pop that rises.
SoundRecipe PickUp() { return Sound({Struck(Wave::Sine, 0.0f, 480.0f, 0.08f, 0.55f, 960.0f)}, 0.8f); }

// A piece dropped into the bed: a soft wooden thunk.
SoundRecipe Load() {
  return Sound({Struck(Wave::Triangle, 0.0f, 200.0f, 0.08f, 0.6f, 130.0f),
                Filtered(Struck(Wave::Noise, 0.0f, 2000.0f, 0.03f, 0.25f), 1500.0f)},
               0.8f);
}

// Coins: a shower of bright two-note pings, left and right.
SoundRecipe Sale() {
  SoundRecipe r;
  const float starts[] = {0.0f, 0.07f, 0.13f, 0.2f, 0.28f};
  const float pans[] = {-0.4f, 0.3f, -0.1f, 0.45f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    const float base = i % 2 ? Hz("E6") : Hz("B5");
    r.tones.push_back(Panned(Struck(Wave::Sine, starts[i], base, 0.22f, 0.45f), pans[i]));
    r.tones.push_back(Panned(Struck(Wave::Sine, starts[i] + 0.035f, base * 1.335f, 0.3f, 0.35f), pans[i]));
    r.tones.push_back(Panned(Struck(Wave::Triangle, starts[i], base * 2.0f, 0.05f, 0.12f), pans[i]));
  }
  return r;
}

// A tile paid off: a quick rising arpeggio that rings out.
SoundRecipe TileBought() {
  SoundRecipe r;
  const char* notes[] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i) {
    r.tones.push_back(Struck(Wave::Triangle, 0.075f * i, Hz(notes[i]), i == 3 ? 0.5f : 0.18f, 0.45f));
    r.tones.push_back(Struck(Wave::Sine, 0.075f * i, Hz(notes[i]) * 2.0f, 0.12f, 0.15f));
  }
  return r;
}

// An upgrade: a sweep upwards that lands on a bright chord.
SoundRecipe Upgrade() {
  Tone sweep = Filtered(Held(Wave::Square, 0.0f, 260.0f, 0.22f, 0.22f, 0.02f, 0.04f), 2400.0f);
  sweep.pitchEnd = 1040.0f;
  sweep.duty = 0.3f;
  SoundRecipe r = Sound({sweep});
  for (const char* n : {"C5", "E5", "G5", "C6"}) r.tones.push_back(Struck(Wave::Triangle, 0.24f, Hz(n), 0.45f, 0.28f));
  r.tones.push_back(Struck(Wave::Sine, 0.24f, Hz("G6"), 0.35f, 0.12f));
  return r;
}

// A button: a short soft click.
SoundRecipe Tap() {
  return Sound({Struck(Wave::Sine, 0.0f, 1300.0f, 0.03f, 0.5f, 900.0f),
                Filtered(Struck(Wave::Noise, 0.0f, 0.0f, 0.008f, 0.2f), 4000.0f)},
               0.7f);
}

// A tap that cannot be paid: two low, dull notes going down.
SoundRecipe Refused() {
  return Sound({Filtered(Held(Wave::Square, 0.0f, 233.0f, 0.07f, 0.3f, 0.004f, 0.03f), 1100.0f),
                Filtered(Held(Wave::Square, 0.11f, 185.0f, 0.1f, 0.3f, 0.004f, 0.05f), 1100.0f)},
               1.6f);
}

// The tutorial moves on: a soft bell.
SoundRecipe TutorialStep() {
  return Sound(
      {Struck(Wave::Sine, 0.0f, Hz("E6"), 0.6f, 0.4f), Struck(Wave::Sine, 0.0f, Hz("E6") * 2.76f, 0.25f, 0.12f),
       Struck(Wave::Sine, 0.09f, Hz("B6"), 0.6f, 0.3f)},
      0.8f);
}

// Bees leaving: a buzz that rises and drifts off.
SoundRecipe BeesSent() {
  Tone buzz = Wobbly(Filtered(Held(Wave::Saw, 0.0f, 200.0f, 0.2f, 0.35f, 0.03f, 0.08f), 1600.0f), 22.0f, 0.5f);
  buzz.pitchEnd = 270.0f;
  Tone under = buzz;
  under.pitch = 100.0f;
  under.pitchEnd = 135.0f;
  under.gain = 0.2f;
  return Sound({buzz, under}, 0.7f);
}

// A bee home with a piece: a falling buzz and a small pop.
SoundRecipe BeesBack() {
  Tone buzz = Wobbly(Filtered(Held(Wave::Saw, 0.0f, 280.0f, 0.12f, 0.3f, 0.02f, 0.05f), 1500.0f), 20.0f, 0.4f);
  buzz.pitchEnd = 210.0f;
  return Sound({buzz, Struck(Wave::Sine, 0.12f, 700.0f, 0.07f, 0.4f, 1100.0f)}, 0.7f);
}

// An egg box hatching: a crack, then a happy chirp and a sparkle.
SoundRecipe EggHatch() {
  return Sound({Filtered(Struck(Wave::Noise, 0.0f, 6000.0f, 0.05f, 0.5f), 5000.0f),
                Filtered(Struck(Wave::Noise, 0.07f, 5000.0f, 0.04f, 0.4f), 5000.0f),
                Struck(Wave::Sine, 0.14f, 700.0f, 0.16f, 0.45f, 1500.0f),
                Struck(Wave::Sine, 0.3f, 900.0f, 0.14f, 0.4f, 1800.0f),
                Struck(Wave::Sine, 0.42f, Hz("E7"), 0.3f, 0.15f), Struck(Wave::Sine, 0.47f, Hz("B6"), 0.3f, 0.12f)});
}

// An ant setting its unit down: a tiny tick with a soft tap under it.
SoundRecipe AntDeposit() {
  return Sound({Struck(Wave::Triangle, 0.0f, 1500.0f, 0.03f, 0.35f, 1000.0f),
                Struck(Wave::Sine, 0.0f, 300.0f, 0.05f, 0.3f, 200.0f)},
               0.6f);
}

// A sheep: a nasal, wavering "baa" that sags at the end.
SoundRecipe Sheep() {
  Tone voice = Wobbly(Filtered(Held(Wave::Saw, 0.0f, 340.0f, 0.38f, 0.4f, 0.04f, 0.12f), 1500.0f), 7.0f, 0.7f);
  voice.pitchEnd = 290.0f;
  Tone nasal = voice;
  nasal.wave = Wave::Square;
  nasal.duty = 0.2f;
  nasal.pitch *= 2.0f;
  nasal.pitchEnd *= 2.0f;
  nasal.gain = 0.12f;
  nasal.lowPass = 2200.0f;
  return Sound({voice, nasal}, 1.4f);
}

// A gate opening: a wooden creak, then a bright chime.
SoundRecipe GateOpen() {
  Tone creak = Wobbly(Filtered(Held(Wave::Saw, 0.0f, 95.0f, 0.35f, 0.4f, 0.03f, 0.08f), 700.0f), 13.0f, 1.2f);
  creak.pitchEnd = 150.0f;
  return Sound(
      {creak, Struck(Wave::Sine, 0.3f, Hz("G5"), 0.4f, 0.3f), Struck(Wave::Sine, 0.38f, Hz("D6"), 0.5f, 0.3f)});
}

// A multiplier: two quick springy rises.
SoundRecipe Multiplier() {
  return Sound(
      {Struck(Wave::Sine, 0.0f, 420.0f, 0.12f, 0.45f, 1300.0f), Struck(Wave::Sine, 0.1f, 620.0f, 0.14f, 0.45f, 1900.0f),
       Struck(Wave::Triangle, 0.1f, 1240.0f, 0.1f, 0.12f)},
      0.8f);
}

// A wolf: a low snarl with a rough edge.
SoundRecipe Predator() {
  Tone snarl = Wobbly(Filtered(Held(Wave::Saw, 0.0f, 85.0f, 0.35f, 0.5f, 0.05f, 0.15f), 600.0f), 28.0f, 1.0f);
  snarl.pitchEnd = 70.0f;
  Tone rasp = Filtered(Held(Wave::Noise, 0.0f, 700.0f, 0.3f, 0.25f, 0.05f, 0.12f), 1200.0f);
  return Sound({snarl, rasp, Struck(Wave::Square, 0.32f, 140.0f, 0.08f, 0.2f, 90.0f)});
}

// A level won: a short rising fanfare that ends on a held chord.
SoundRecipe LevelWon() {
  SoundRecipe r;
  const char* run[] = {"C5", "E5", "G5"};
  for (int i = 0; i < 3; ++i) {
    r.tones.push_back(Struck(Wave::Triangle, 0.12f * i, Hz(run[i]), 0.16f, 0.4f));
    r.tones.push_back(Filtered(Struck(Wave::Square, 0.12f * i, Hz(run[i]), 0.1f, 0.1f), 3000.0f));
  }
  for (const char* n : {"C5", "E5", "G5", "C6"})
    r.tones.push_back(Held(Wave::Triangle, 0.36f, Hz(n), 0.5f, 0.22f, 0.01f, 0.4f));
  r.tones.push_back(Struck(Wave::Sine, 0.36f, Hz("C7"), 0.6f, 0.1f));
  return r;
}

// A level lost: four notes stepping down, the last one drooping.
SoundRecipe LevelLost() {
  SoundRecipe r;
  const char* steps[] = {"G4", "F#4", "F4", "E4"};
  for (int i = 0; i < 4; ++i) {
    Tone t = Filtered(Held(Wave::Saw, 0.22f * i, Hz(steps[i]), i == 3 ? 0.5f : 0.16f, 0.3f, 0.02f, 0.08f), 1300.0f);
    if (i == 3) {
      t = Wobbly(t, 5.0f, 0.4f);
      t.pitchEnd = Hz("D4");
    }
    r.tones.push_back(t);
  }
  r.volume = 2.0f;
  return r;
}

// --- music ---------------------------------------------------------------------------

// A loop: chords held as a soft pad with a bass note, and a plucked pattern over them.
struct LoopPlan {
  std::vector<std::vector<const char*>> chords;  // lowest note first; the first is the bass
  float chordSeconds = 2.0f;
  std::vector<int> pattern;  // indexes into each chord (above the bass); -1 rests
  int stepsPerChord = 8;
  Wave lead = Wave::Sine;
  float leadDecay = 0.3f;
  float leadGain = 0.18f;
  float leadOctave = 2.0f;  // pitch multiple of the chord notes
  float padGain = 0.07f;
  float bassGain = 0.2f;
  float vibrato = 0.0f;  // semitones on the lead (a flute), 0 for a pluck
};

SoundRecipe Loop(const LoopPlan& plan) {
  SoundRecipe r;
  r.loopSeconds = plan.chordSeconds * static_cast<float>(plan.chords.size());
  r.volume = 0.8f;
  const float step = plan.chordSeconds / static_cast<float>(plan.stepsPerChord);
  for (size_t c = 0; c < plan.chords.size(); ++c) {
    const auto& chord = plan.chords[c];
    const float at = plan.chordSeconds * static_cast<float>(c);
    r.tones.push_back(Struck(Wave::Sine, at, Hz(chord[0]) / 2.0f, plan.chordSeconds * 0.9f, plan.bassGain));
    for (size_t n = 1; n < chord.size(); ++n) {
      Tone pad = Filtered(Held(Wave::Triangle, at, Hz(chord[n]), plan.chordSeconds - 0.3f, plan.padGain, 0.35f, 0.6f),
                          1400.0f);
      pad.pan = (static_cast<float>(n) - 2.0f) * 0.3f;
      r.tones.push_back(pad);
    }
    for (int s = 0; s < plan.stepsPerChord; ++s) {
      const int pick = plan.pattern[static_cast<size_t>(s) % plan.pattern.size()];
      if (pick < 0) continue;
      const size_t index = 1 + static_cast<size_t>(pick) % (chord.size() - 1);
      Tone lead = Struck(plan.lead, at + step * static_cast<float>(s), Hz(chord[index]) * plan.leadOctave,
                         plan.leadDecay, plan.leadGain);
      lead.pan = s % 2 ? 0.25f : -0.25f;
      if (plan.vibrato > 0.0f) lead = Wobbly(lead, 5.0f, plan.vibrato);
      if (plan.lead != Wave::Sine) lead.lowPass = 2500.0f;
      r.tones.push_back(lead);
    }
  }
  return r;
}

// The truck game: a relaxed, bouncy walk in C major.
SoundRecipe MusicTruck() {
  LoopPlan p;
  p.chords = {{"C3", "C4", "E4", "G4"}, {"G2", "B3", "D4", "G4"}, {"A2", "A3", "C4", "E4"}, {"F2", "A3", "C4", "F4"},
              {"C3", "C4", "E4", "G4"}, {"G2", "B3", "D4", "G4"}, {"F2", "A3", "C4", "F4"}, {"G2", "B3", "D4", "F4"}};
  p.pattern = {0, 1, 2, 1, 0, -1, 2, -1};
  p.lead = Wave::Triangle;
  p.leadGain = 0.15f;
  return Loop(p);
}

// The bee colony: light and quick, high plucks in F major.
SoundRecipe MusicBee() {
  LoopPlan p;
  p.chords = {{"F2", "F4", "A4", "C5"}, {"D3", "D4", "F4", "A4"}, {"Bb2", "Bb3", "D4", "F4"}, {"C3", "C4", "E4", "G4"}};
  p.chordSeconds = 2.4f;
  p.stepsPerChord = 12;
  p.pattern = {0, 2, 1, 2, -1, 2, 0, 2, 1, -1, 2, 1};
  p.leadDecay = 0.18f;
  p.leadGain = 0.14f;
  return Loop(p);
}

// The ant colony: a soft, woody pattern in D minor, low and steady.
SoundRecipe MusicAnt() {
  LoopPlan p;
  p.chords = {{"D3", "D4", "F4", "A4", "C5"},
              {"G2", "G3", "B3", "D4", "F4"},
              {"D3", "D4", "F4", "A4", "C5"},
              {"A2", "A3", "C4", "E4", "G4"}};
  p.chordSeconds = 2.6f;
  p.pattern = {0, -1, 2, 1, -1, 3, 2, -1};
  p.leadDecay = 0.22f;
  p.leadOctave = 1.0f;
  p.leadGain = 0.22f;
  return Loop(p);
}

// Sheep herding: a pastoral flute over G major.
SoundRecipe MusicSheep() {
  LoopPlan p;
  p.chords = {{"G2", "G3", "B3", "D4"}, {"C3", "C4", "E4", "G4"}, {"G2", "G3", "B3", "D4"}, {"D3", "D4", "F#4", "A4"}};
  p.chordSeconds = 3.0f;
  p.stepsPerChord = 6;
  p.pattern = {0, 1, 2, -1, 1, -1};
  p.leadDecay = 0.45f;
  p.leadGain = 0.14f;
  p.vibrato = 0.15f;
  return Loop(p);
}

}  // namespace

std::vector<std::string_view> EffectNames() {
  return {kHitTree,    kHitRock, kNodeBreak, kPickUp,       kLoad,     kSale,     kTileBought,
          kUpgrade,    kTap,     kRefused,   kTutorialStep, kBeesSent, kBeesBack, kEggHatch,
          kAntDeposit, kSheep,   kGateOpen,  kMultiplier,   kPredator, kLevelWon, kLevelLost};
}

std::vector<std::string_view> MusicNames() { return {kMusicTruck, kMusicBee, kMusicAnt, kMusicSheep}; }

void RegisterGameSounds() {
  if (engine::Audio::HasSound(kTap)) return;
  auto add = [](std::string_view name, SoundRecipe recipe, float gap) {
    engine::Audio::AddSound(std::string(name), std::move(recipe), gap);
  };
  add(kHitTree, HitTree(), 0.08f);
  add(kHitRock, HitRock(), 0.08f);
  add(kNodeBreak, NodeBreak(), 0.15f);
  add(kPickUp, PickUp(), 0.06f);
  add(kLoad, Load(), 0.06f);
  add(kSale, Sale(), 0.3f);
  add(kTileBought, TileBought(), 0.2f);
  add(kUpgrade, Upgrade(), 0.2f);
  add(kTap, Tap(), 0.04f);
  add(kRefused, Refused(), 0.15f);
  add(kTutorialStep, TutorialStep(), 0.3f);
  add(kBeesSent, BeesSent(), 0.12f);
  add(kBeesBack, BeesBack(), 0.1f);
  add(kEggHatch, EggHatch(), 0.2f);
  add(kAntDeposit, AntDeposit(), 0.07f);
  add(kSheep, Sheep(), 0.4f);
  add(kGateOpen, GateOpen(), 0.3f);
  add(kMultiplier, Multiplier(), 0.12f);
  add(kPredator, Predator(), 0.3f);
  add(kLevelWon, LevelWon(), 0.5f);
  add(kLevelLost, LevelLost(), 0.5f);
  add(kMusicTruck, MusicTruck(), 0.0f);
  add(kMusicBee, MusicBee(), 0.0f);
  add(kMusicAnt, MusicAnt(), 0.0f);
  add(kMusicSheep, MusicSheep(), 0.0f);
}

}  // namespace islehaul::sound
