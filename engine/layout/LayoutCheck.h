#pragma once
// The layout audit's checks of one recorded frame (ScreenLayout), each finding in
// words a developer can act on. Sizes in millimetres are on the player's screen
// taken as a phone 68 mm across its shorter side (PixelsPerMm()).
//
//  button-off-screen  a button shown is not wholly on screen
//  button-small       a button shown is narrower or lower than a finger (fingerMm)
//  button-unreachable a press at the centre of a shown button's visible part reaches
//                     something else (a panel over it, another element): hide it
//  text-overflow      a text's lines need more room than its box, or a word is cut
//  text-small         a text's em is below minTextMm
//  hud-overlap        two standing HUD pieces overlap
//  hud-in-corner      a standing HUD piece reaches into a corner kept free
//  hud-covers         a standing HUD piece covers something kept clear (the player's avatar)
//  panel-missing      a panel the moment opened is not shown as an open panel
//  panel-under        something outside an open panel is drawn over it
//  panel-leak         a press inside an open panel reaches something outside it
//  panel-cuts-hud     a standing HUD piece still shown reaches under an open panel
//  label-over-hud     a world label shown overlaps a HUD piece or an open panel
//  label-pile         two world labels shown overlap
//  label-small        a world label shown has its em below minLabelMm
#include <string>
#include <vector>

#include "engine/layout/ScreenLayout.h"

namespace engine {

struct LayoutRules {
  float fingerMm = 9.0f;
  float minTextMm = 2.0f;
  float minLabelMm = 2.0f;
  // Squares kept free in corners of the screen, for a button of another part of the
  // game: the corner (0 or 1 on each axis, y up) and the side in mm.
  struct Corner {
    Vec2 corner{1.0f, 1.0f};
    float sizeMm = 14.0f;
    std::string why;
    std::string keeps;  // the piece the corner is kept for (its object path), which may stand there
  };
  std::vector<Corner> freeCorners;
  // Screen rects the standing HUD leaves clear, with what they are.
  std::vector<std::pair<std::string, Rect>> keepClear;
  // The panels this moment opened, by object path.
  std::vector<std::string> openedPanels;
  float tolerancePx = 0.5f;
};

struct LayoutFinding {
  std::string check;    // one of the names above
  std::string subject;  // the object path it is about
  std::string detail;
  std::string ToString() const { return check + ": " + subject + ": " + detail; }
};

std::vector<LayoutFinding> CheckLayout(const ScreenLayout& layout, const LayoutRules& rules);
// One finding a line.
std::string FormatFindings(const std::vector<LayoutFinding>& findings);

}  // namespace engine
