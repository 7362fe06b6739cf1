/*
 * Keeps displayValue equal to the Tool attribute's level, through the change signal and a
 * comparison each late frame that redraws only on a difference.
 */
#include "game/progression/ToolLevelUI.h"

void ToolLevelUI::OnFirstActive() {
  BaseDisplayPanelUI::OnFirstActive();
  truck_ = Truck::Instance();
  _toolAtt = truck_ ? truck_->GetAttribute(Truck::TruckAttributeType::Tool) : nullptr;
  if (_toolAtt) _toolAtt->onValueChange.Add(this, &ToolLevelUI::Refresh);
  Refresh();
}

void ToolLevelUI::OnLateFrame() {
  if (truck_ && _toolAtt && _toolAtt->GetLevel() != displayValue) Refresh();
}

void ToolLevelUI::OnDestroy() {
  // _toolAtt is a bare pointer obtained from the truck, so the truck's Ref is tested before it is
  // followed.
  if (truck_ && _toolAtt) _toolAtt->onValueChange.Remove(this, &ToolLevelUI::Refresh);
  _toolAtt = nullptr;
}

void ToolLevelUI::Refresh() {
  if (!truck_ || !_toolAtt) return;
  displayValue = _toolAtt->GetLevel();
  UpdateUI();
}
