/*
 * Sells the truck's load for coins where the base box would store it. The trigger of the base
 * class calls OnDeliverAll, which empties the load through OnDeliverConvertAll, multiplies it by
 * the trade rate and pays through GenerateCoin.
 */
#include "game/truck/FactoryBox.h"

#include "engine/render/Camera.h"
#include "game/core/PlayEvents.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyManager.h"

bool FactoryBox::OnDeliverAll() {
  const int sold = OnDeliverConvertAll();
  WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  // The rate follows the last load currency, which the sale above does not clear.
  const int rate = spawner ? spawner->GetCurrentTradeCurrency() : 0;
  _coinGain = sold * rate;
  // 12 units at a rate of 5 pay 60. A gain above 0 also proves that the spawner exists, since the
  // rate is 0 without one, so it is used below without a test.
  if (_coinGain <= 0) return false;

  spawner->SetCurrentCurrencyId("");
  GenerateCoin();
  if (_wooodCurrency) _wooodCurrency->SetAmount(0);
  if (_rockCurrency) _rockCurrency->SetAmount(0);
  PlayEvents::Raise(PlayEvent::Sale, this);
  return true;
}

void FactoryBox::GenerateCoin() {
  engine::Camera* camera = engine::Camera::GetMain();
  const engine::Vec3 screen = camera ? camera->WorldToScreenPoint(GetTransform().GetPosition()) : engine::Vec3(0.0f);
  if (UI_Coin_Fly_Effect* fly = UI_Coin_Fly_Effect::Instance())
    fly->OnFlySpecificIcon(_flyIconSprite, screen, 10.0f, false, 0, nullptr, false, false);
  // Paid even when there is no camera or fly effect to show it.
  if (CurrencyManager* currencies = CurrencyManager::Instance()) currencies->AddMainCurrency(_coinGain);
}
