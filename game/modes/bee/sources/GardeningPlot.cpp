/*
 * Turns a queen's seed into a resource through the states Empty, Growing and Ready. Entering an
 * empty plot spends a seed and starts the growth, OnFrame advances it until OnReady places the
 * resource, and the plot resets once that resource is gone. Each change of state refreshes the
 * signs, which are chosen by the state's number.
 */
#include "game/modes/bee/sources/GardeningPlot.h"

#include "game/core/Tags.h"
#include "game/modes/bee/sources/FarmManager.h"
#include "game/modes/bee/sources/GrowthSite.h"
#include "game/trade/CurrencyCollector.h"
#include "game/truck/BaseResource.h"
#include "game/ui/UIManager.h"

namespace Thistlebay::Gardening {

void GardeningPlot::OnFirstActive() {
  if (UIManager* ui = UIManager::Instance()) _stateUI = ui->CreateGardenPlotGroupUI(GetSceneObject());
  SetEmpty();
}

void GardeningPlot::SetEmpty() {
  _state = GardenPlotState::Empty;
  if (_plantTransform) _plantTransform->SetLocalScale(engine::Vec3(0.0f));
  // The plant is hidden by its zero scale, but the next growth starts from 0.5.
  _plantScale = 0.5f;
  _growingTime = 0.0f;
  RefreshSigns();
}

void GardeningPlot::RefreshSigns() { GrowthSite::ShowSign(_stateUI.Get(), static_cast<int>(_state)); }

void GardeningPlot::PlowSeed() {
  _state = GardenPlotState::Growing;
  // OnReady switched the plant off, so a second crop would stay unseen without this.
  if (_plantTransform) _plantTransform->GetSceneObject().SetActive(true);
  RefreshSigns();
}

void GardeningPlot::OnFrame() {
  switch (_state) {
    case GardenPlotState::Growing:
      if (GrowthSite::Grow(_plantScale, _growingTime, growingDuration, _plantTransform.Get())) OnReady();
      break;
    case GardenPlotState::Ready:
      // If no resource could be placed, the reference is empty as well and the plot resets on the
      // next frame.
      if (!_gardenBaseResource) SetEmpty();
      break;
    case GardenPlotState::Empty:
      break;
  }
}

void GardeningPlot::OnReady() {
  _state = GardenPlotState::Ready;
  SpawnBaseResource();
  if (_plantTransform) _plantTransform->GetSceneObject().SetActive(false);
  RefreshSigns();
}

void GardeningPlot::SpawnBaseResource() {
  FarmManager* farm = FarmManager::Instance();
  if (!farm || !farm->samepleBaseResource) return;
  _gardenBaseResource = GrowthSite::PlaceResource(*farm->samepleBaseResource, _resourceParentTransform.Get());
}

void GardeningPlot::OnTriggerEnter(engine::Collider& other) {
  // Checked before the wallet is touched, so walking over a growing or ready plot costs no seed.
  if (!other.GetSceneObject().CompareTag(tags::QueenCollector) || !IsEmpty()) return;
  CurrencyCollector* wallet = other.GetComponent<CurrencyCollector>();
  if (!wallet || wallet->SeedAmount() <= 0) return;
  wallet->SetSeed(wallet->SeedAmount() - 1);
  PlowSeed();
}

}  // namespace Thistlebay::Gardening
