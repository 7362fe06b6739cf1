#pragma once
// Plays the truck game by itself for --bot, as a player would and only through the
// input a player has: one finger that drags the on-screen joystick and taps the
// HUD's buttons where they show. It reads the
// scene (where trees, tiles and the factory are, what the HUD shows) to decide
// where to steer: to trees and rocks its tool can cut, standing still while the
// workers are out; to the factory when the load is full; onto tiles on sale when
// the coins cover them; into the shop for upgrades; to the broken truck with a
// load the new-truck task asks for; and along the tutorial's steps.
#include <string>
#include <vector>

#include "bots/BotTouch.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/runtime/Object.h"
#include "engine/scene/SceneObject.h"

class ResourceHolder;
class LandBuySlot;
class Truck;
class WoodCollectorSpawner;

namespace islehaul::truck {

class TruckBot : public engine::InputSource {
 public:
  void Sample(engine::InputFrame& frame) override;

  enum class Goal { Idle, Harvest, Sell, BuyTile, Shop, Deliver };
  Goal GetGoal() const { return goal_; }
  static const char* GoalName(Goal g);

 private:
  void Reset();
  // Decides this frame's finger: taps, or the joystick drag for `axes_`.
  void Play();
  void TapNext(double now);  // the next of `taps_`, once the last has settled
  void Trace(double now);
  // What a frame's decision starts from.
  struct Situation {
    engine::Vec3 pos{0.0f};  // the truck's
    int coins = 0;
    int load = 0;                   // wood and rock in the bed
    bool full = false;              // by the gauge
    bool tutorialTileStep = false;  // the tutorial asks for its tile
  };
  // One frame's decision, step by step: read the scene, close a panel left open,
  // keep or drop the goal under way, choose a new one, then go after it.
  void Think(double now);
  Situation Observe(double now);
  bool CloseOpenPanel();  // true when a close tap is queued
  void KeepOrDropGoal(const Situation& s);
  void EndStandingHarvest(const Situation& s, double now);
  // False when nothing is to be driven to this frame (idle, or the shop's taps queued).
  bool ChooseGoal(const Situation& s, double now);
  bool SpendCoins(const Situation& s, double now);
  void StartGoal(const Situation& s, double now);
  void PursueGoal(const Situation& s, double now);
  void ParkByNode(const Situation& s, double now);
  void DriveOntoPad(const Situation& s, double now);
  void DriveIntoTile(const Situation& s, double now);
  void DeliverAtBrokenTruck(const Situation& s, double now);
  void Steer(engine::Vec2 axes);
  engine::Vec2 Drive(const engine::Vec3& to, double now);

  // Choices.
  ResourceHolder* PickNode(const engine::Vec3& from, double now);
  bool Harvestable(const ResourceHolder& node, double now) const;
  LandBuySlot* PickTile(int coins, bool tutorialOnly, double now);
  int PickUpgrade(int coins) const;  // row index, or -1
  int DeliverableRow() const;        // unlock-task row the load can pay, or -1
  std::string WantedForTask() const;
  bool WorkersBusy() const;

  // The scene the bot has read; refreshed when a new truck scene starts.
  engine::Ref<Truck> truck_;
  engine::Ref<WoodCollectorSpawner> spawner_;
  std::vector<engine::Ref<ResourceHolder>> nodes_;
  std::vector<engine::Ref<LandBuySlot>> slots_;
  engine::Ref<engine::SceneObject> shopPanel_, taskPanel_, fixButton_;
  struct Ban {
    const void* what;
    double until;
  };
  std::vector<Ban> bans_;
  bool Banned(const void* what, double now) const;
  void BanFor(const void* what, double now, double seconds);

  Goal goal_ = Goal::Idle;
  engine::Ref<ResourceHolder> node_;
  engine::Vec3 park_{0.0f};
  bool parked_ = false;
  double parkedSince_ = 0.0;
  int parkedLoad_ = 0;
  int lastLoad_ = -1;
  double loadChangedAt_ = 0.0;  // when the load last grew or was sold
  double shakeUntil_ = -1.0;    // driving off a moment, away from a stalled spot
  engine::Vec2 shakeDir_{0.0f};
  engine::Ref<LandBuySlot> slot_;
  double goalSince_ = 0.0;
  double pushSince_ = -1.0;
  bool reenter_ = false;  // backing out of the factory pad to drive in again

  // Steering.
  engine::Vec2 axes_{0.0f};
  engine::NavPath path_;
  size_t corner_ = 0;
  engine::Vec3 pathGoal_{1e9f};
  double planAt_ = -1.0;
  engine::Vec3 stuckFrom_{0.0f};
  double stuckCheck_ = 0.0;
  int stuckCount_ = 0;
  double nudgeUntil_ = -1.0;
  engine::Vec2 nudge_{0.0f};

  // Taps.
  BotTouch touch_;
  std::vector<std::string> taps_;  // buttons to tap, by object path, one after another
  double tapWait_ = 0.0;
  double traceAt_ = 0.0;
};

}  // namespace islehaul::truck
