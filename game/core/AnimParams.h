#pragma once
// The names of the animation states and parameters the game's controllers play and
// set. The clips and controllers the scenes build carry the same names.
namespace anim_params {
// States played by name.
inline constexpr const char* Show = "Show";
inline constexpr const char* Hide = "Hide";
inline constexpr const char* BubbleOut = "Bubble_out";  // a bee tutorial bubble leaving
inline constexpr const char* Walk = "Walk";
inline constexpr const char* Interact = "Interact";  // also the workers' chopping flag
inline constexpr const char* Die = "Die";
inline constexpr const char* ResourceAppear = "ResourceAppear";
inline constexpr const char* MultiplyTrigger = "MultiplyTrigger";
inline constexpr const char* SubtractTrigger = "SubtractTrigger";
inline constexpr const char* SheepBob = "SheepBob";
inline constexpr const char* SheepShrink = "SheepShrink";
inline constexpr const char* Ejected = "Ejected";
// Parameters.
inline constexpr const char* AnimationState = "animationState";  // a bee's or spider's state number
inline constexpr const char* WalkSpeed = "WalkSpeed";
inline constexpr const char* Velocity = "Velocity";
inline constexpr const char* Dead = "Dead";
inline constexpr const char* IsOpen = "IsOpen";
}  // namespace anim_params
