#include "scenes/menu/MenuLayout.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace islehaul::menu {

bool MenuLayout::IsWide() const { return !canvas || canvas->GetSize().x > canvas->GetSize().y; }

void MenuLayout::Arrange() {
  const bool wide = IsWide();
  const int columns = wide ? 4 : 2;
  const int rows = (static_cast<int>(cards.size()) + columns - 1) / columns;
  // A landscape screen narrower than the row (4:3) takes narrower cards, not a second row.
  const float roomForRow =
      canvas ? (canvas->GetSize().x - 2.0f * (kSide + kMargin) - 3.0f * kGap) / 4.0f : kWideCardWidth;
  const engine::Vec2 card(wide ? std::min(kWideCardWidth, roomForRow) : kTallCardWidth, kCardHeight);
  const engine::Vec2 area(columns * card.x + (columns - 1) * kGap, rows * card.y + (rows - 1) * kGap);
  if (modesPanel) modesPanel->SetSize(area + engine::Vec2(2.0f * kSide, kHeader + kFooter));
  // The cards' area sits below the header: its centre is this far below the panel's.
  const float areaY = (kFooter - kHeader) * 0.5f;
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!cards[i]) continue;
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const engine::Vec2 at(-area.x * 0.5f + card.x * (col + 0.5f) + kGap * col,
                          areaY + area.y * 0.5f - card.y * (row + 0.5f) - kGap * row);
    cards[i]->SetSize(card);
    cards[i]->SetAnchoredPosition(at);
  }
}

}  // namespace islehaul::menu
