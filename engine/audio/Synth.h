#pragma once
// A small synthesiser: a sound is a recipe of tones (an oscillator or noise, a pitch
// that may glide, an envelope, a level and a place between the speakers), rendered
// once into a clip. Rendering is deterministic: the same recipe gives the same samples.
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Rises to full in `attack`, falls to `sustain` over `decay`, holds that until the
// tone's length is over, then fades out over `release`. Times in seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;  // 0..1
  float release = 0.05f;
};

struct Tone {
  Wave wave = Wave::Sine;
  float start = 0.0f;         // seconds from the start of the sound
  float length = 0.1f;        // seconds before the release begins
  float pitch = 440.0f;       // Hz at the start; noise: how often it picks a new value (0: every sample)
  float pitchEnd = 0.0f;      // Hz at the end of `length`, reached by an even glide; 0 keeps `pitch`
  float gain = 0.5f;          // 0..1
  float pan = 0.0f;           // -1 left .. 1 right
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones
  float duty = 0.5f;          // square: the share of each cycle spent high
  float lowPass = 0.0f;       // Hz of a gentle filter that rounds the tone off; 0: none
  Envelope envelope;
};

struct SoundRecipe {
  std::vector<Tone> tones;
  float volume = 1.0f;  // applied to the whole mix
  // > 0: the clip is exactly this long and what rings past its end comes round to its
  // start, so it loops without a seam (music).
  float loopSeconds = 0.0f;
};

class Synth {
 public:
  // The recipe as a stereo clip. A mix that would pass full scale is turned down to
  // just below it rather than clipped.
  static SoundClip Render(const SoundRecipe& recipe, int sampleRate);
  // Seconds from the start to the end of the last release (the loop length for loops).
  static float LengthOf(const SoundRecipe& recipe);

  // Hz of a note by name: a letter A-G, an optional '#' or 'b', an octave (-1..9);
  // "A4" is 440. An unknown name gives 0.
  static float NoteHz(std::string_view name);
  // Hz of a MIDI note number (69 = A4).
  static float MidiHz(float note);
};

}  // namespace engine
