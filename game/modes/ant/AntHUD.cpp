/*
 * Hooks the buy-worker button to HoleSpawner::SpawnWorker for as long as the component lives; a
 * click with no hole present only logs an error.
 */
#include "game/modes/ant/AntHUD.h"

#include "engine/runtime/Log.h"
#include "game/modes/ant/HoleSpawner.h"

void AntHUD::OnFirstActive() {
  if (_buyWorker) _buyWorker->onClick.Add(this, &AntHUD::BuyWorker);
}

void AntHUD::OnDestroy() {
  if (_buyWorker) _buyWorker->onClick.Remove(this, &AntHUD::BuyWorker);
}

void AntHUD::BuyWorker() {
  if (HoleSpawner* hole = HoleSpawner::Instance())
    hole->SpawnWorker();
  else
    engine::Log::Error("AntHUD: no hole to add a worker to");
}
