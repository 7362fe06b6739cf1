#pragma once
// One requirement of the new-truck task: deliver `requiredAmount` of one currency.
// Only an open row can be delivered (a closed row's overlay covers its button).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/BaseButton.h"
#include "game/tuning/DataSettings.h"

class Currency;

class UnlockTruckItem : public engine::ComponentOf<UnlockTruckItem> {
 public:
  bool isCompleted = false;
  bool isUnlocked = false;
  engine::Ref<BaseButton> _deliverButton;              // set in the scene
  engine::Ref<engine::SceneObject> _deliverButtonObj;  // set in the scene
  engine::Ref<engine::SceneObject> _doneIconObj;       // set in the scene
  engine::Ref<engine::TextLabel> _deliveredAmountTMP;  // set in the scene; format {0} held, {1} required
  std::string _baseAmountText;
  engine::Ref<engine::Image> _iconImage;  // set in the scene
  Currency* requiredCurrency = nullptr;
  int requiredAmount = 0;
  engine::Ref<engine::SceneObject> _lockedOverlayObj;  // set in the scene

  // Takes the requirement from the tuning data.
  void SetData(const DataSettings::UnlockCost& unlockCost);
  // Icon = the required currency's icon.
  void SetSprite();
  // Amount text: "Done", or the amount held (capped) and the amount required.
  void SetAmount();
  // Opens or closes the row for delivery.
  void UnlockItem(bool unlock);
  // Marks the row delivered and tells the task; false does nothing.
  void OnCompleted(bool isTrue);
  // The deliver button's handler.
  void OnDeliver();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowDeliverButton();
};
