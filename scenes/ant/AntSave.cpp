/*
 * Carries the ant colony's progress between the live scene and a JSON text. Gather reads the
 * currency, the hole and the store buttons into a Record and ToText writes it out; on the way back
 * ReadText checks the text and Apply puts the values in. Loading takes two steps: OnCreate reads
 * the file and hands on the worker count, then OnFirstActive applies the rest. Save refuses to
 * write until that second step is done.
 */
#include "scenes/ant/AntSave.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/SaveFields.h"
#include "game/modes/ant/CapacityStoreUI.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/HoleUI.h"
#include "game/modes/ant/WorkerStoreUI.h"
#include "game/wallet/Currency.h"
#include "scenes/ant/AntSceneState.h"

namespace islehaul::ant {

namespace {
using namespace SaveFields;

// Every store button of the scene by its object name, with its capacity step where it has one.
template <class F>
void ForEachStore(F&& f) {
  // Only a capacity store gets the third argument, so callers test it for null before they touch a
  // step.
  for (WorkerStoreUI* s : engine::FindComponents<WorkerStoreUI>(true)) f(s->GetSceneObject().GetName(), *s, nullptr);
  for (CapacityStoreUI* s : engine::FindComponents<CapacityStoreUI>(true)) f(s->GetSceneObject().GetName(), *s, s);
}
}  // namespace

std::string AntSave::ToText(const Record& r) {
  // Starts as an object and not as null, so that a scene with no stores writes {} and passes
  // NeedObject when read back.
  nlohmann::json stores = nlohmann::json::object();
  for (const auto& [name, store] : r.stores) {
    nlohmann::json s = {{"price", store.price}};
    // A step of -1 is left out; ReadText then finds no key and keeps the default -1, while a step
    // of 0 is kept.
    if (store.step >= 0) s["step"] = store.step;
    stores[name] = std::move(s);
  }
  nlohmann::json j = {
      {"food", {{"amount", r.food}, {"max", r.foodMax}}}, {"workers", r.workers}, {"stores", std::move(stores)}};
  return j.dump();
}

bool AntSave::ReadText(std::string_view text, Record& out, std::string& whyNot) {
  nlohmann::json j;
  if (!ParseObject(text, j, whyNot)) return false;
  Record r;
  try {
    const nlohmann::json& food = NeedObject(j, "food", "");
    // The maximum is read first because it bounds the amount: with a max of 30, an amount of 31 is
    // refused.
    r.foodMax = NeedInt(food, "max", "food", 1, kMaxAmount);
    r.food = NeedInt(food, "amount", "food", 0, r.foodMax);
    r.workers = NeedInt(j, "workers", "", 0, kMaxWorkers);
    const nlohmann::json& stores = NeedObject(j, "stores", "");
    for (const auto& [name, value] : stores.items()) {
      const std::string where = "stores." + name;
      if (!value.is_object()) throw Error("\"" + where + "\" must be an object, but is " + engine::DescribeJson(value));
      Store s;
      s.price = NeedInt(value, "price", where, 1, kMaxAmount);
      if (value.contains("step")) s.step = NeedInt(value, "step", where, 0, kMaxAmount);
      r.stores[name] = s;
    }
  } catch (const Error& e) {
    whyNot = e.what();
    return false;
  }
  // Handed over only when every field has passed, so a bad text leaves out as it was.
  out = std::move(r);
  return true;
}

AntSave::Record AntSave::Gather() const {
  Record r;
  if (food) {
    r.food = food->Amount();
    r.foodMax = food->Max();
  }
  if (const HoleSpawner* hole = HoleSpawner::Instance()) r.workers = hole->WorkerCount();
  ForEachStore([&r](const std::string& name, StoreUIButton& store, CapacityStoreUI* capacity) {
    r.stores[name] = Store{store._cost, capacity ? capacity->_incretionAmount : -1};
  });
  return r;
}

void AntSave::Apply(const Record& r) {
  if (food) {
    // Size before contents, so that the kept amount is not set while the old maximum still holds.
    food->SetMax(r.foodMax);
    food->SetAmount(r.food);
  }
  ForEachStore([&r](const std::string& name, StoreUIButton& store, CapacityStoreUI* capacity) {
    auto it = r.stores.find(name);
    if (it == r.stores.end()) return;  // a store the save does not know keeps its start
    store._cost = it->second.price;
    if (capacity && it->second.step >= 0) capacity->_incretionAmount = it->second.step;
    store.UpdateCostTMP();
  });
  if (HoleUI* ui = HoleUI::Instance()) ui->UpdateStats(-1);
}

void AntSave::OnCreate() {
  keeper_.emplace(kFileName, "ant colony's save",
                  [this](std::string_view text, std::string& why) { return ReadText(text, loaded_, why); });
  keeper_->CheckFolder();
  const SaveKeeper::Outcome outcome = keeper_->Load();
  // A restored copy counts as a load too; ReadText fills loaded_ through the callback given above.
  hasLoaded_ = outcome == SaveKeeper::Outcome::Loaded || outcome == SaveKeeper::Outcome::Restored;
  // The scene sends out its starting workers when it starts: as many as were kept.
  if (hasLoaded_)
    if (AntSceneState* state = GetComponent<AntSceneState>()) state->startWorkers = loaded_.workers;
}

void AntSave::OnFirstActive() {
  if (hasLoaded_) {
    Apply(loaded_);
    engine::Log::Infof("The ant colony's save is loaded: {} food of {}, {} workers", loaded_.food, loaded_.foodMax,
                       loaded_.workers);
  }
  // Set without a loaded file too, or a new colony could never be saved.
  applied_ = true;
}

bool AntSave::Save() {
  // Before the scene has taken the save, writing would replace it with the start values.
  if (!applied_ || !keeper_ || !keeper_->IsSavingEnabled()) return false;
  if (!keeper_->Write(ToText(Gather()))) return false;
  engine::Log::Info("The ant colony is saved");
  return true;
}

void AntSave::OnAppPause(bool paused) {
  if (paused) Save();
}

void AntSave::OnAppQuit() { Save(); }

}  // namespace islehaul::ant
