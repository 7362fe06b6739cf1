#pragma once
// Shows the truck's tool level (the attribute's level, not its value).
#include "game/truck/Truck.h"
#include "game/ui/BaseDisplayPanelUI.h"

class ToolLevelUI : public engine::ComponentOf<ToolLevelUI, BaseDisplayPanelUI> {
 public:
  Truck::TruckAttribute* _toolAtt = nullptr;  // the truck's Tool attribute, taken when first active

 protected:
  void OnFirstActive() override;
  // A loaded save sets the level without telling anyone; catch that here.
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::Ref<Truck> truck_;
};
