/*
 * Turns game events into short visual cues: rising number pops, confetti, punches, shakes and
 * dimmed price buttons. OnCreate and OnFirstActive hook the events, and OnPlayEvent finds the
 * sender's type by dynamic_cast and picks the cue. Motion runs in the Tweens component on the same
 * object; the steps hold Refs, since a target can disappear midway, and temporary objects are
 * destroyed at t = 1. OnLateFrame stores prices, sold-out flags and the wallet's coins, so the
 * next frame's handlers can compare with the state before a purchase or sale.
 */
#include "scenes/feedback/FeedbackCues.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/Tweens.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/land/LandBuySlot.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/modes/sheep/GameUIManager.h"
#include "game/progression/GoldPanelUI.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/trade/CurrencyCollector.h"
#include "game/trade/StallBox.h"
#include "game/truck/FactoryBox.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyManager.h"
#include "game/wallet/StoreUIButton.h"

namespace islehaul::feedback {
namespace {

using engine::Color;
using engine::Rect;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

// Tween channels of one target.
enum Channel : int { kScale = 0, kOffset = 1, kLife = 2 };

// Amounts gained are written in the first colour, amounts paid in the second.
const Color kGain = Color::FromHex(0xFFD54F);
const Color kSpend = Color::FromHex(0xFF8A80);
const Color kPill(0.08f, 0.1f, 0.14f, 0.82f);
const Color kConfetti[] = {Color::FromHex(0xFFD54F), Color::FromHex(0xFF7043), Color::FromHex(0x4FC3F7),
                           Color::FromHex(0x81C784), Color::FromHex(0xF06292), Color::FromHex(0xFFFFFF)};

constexpr float kPopFont = 38.0f;  // canvas units
constexpr float kPopRise = 70.0f;  // canvas units over a pop's life
constexpr float kShakeDistance = 12.0f;
// Serves both as the tween's length and to turn t back into seconds, so the pieces fall in real
// time.
constexpr float kConfettiTime = 1.1f;
constexpr float kMarkPeriod = 0.9f;  // seconds per breath of the shop mark
constexpr float kMarkSwell = 0.16f;

// Fades out over the last part of a life.
float FadeOut(float t, float from = 0.7f) {
  // With the default start, t = 0.85 gives 1 - 0.15 / 0.3 = 0.5. `from` must stay below 1, or the
  // division is by zero at the end.
  return t < from ? 1.0f : std::max(0.0f, 1.0f - (t - from) / (1.0f - from));
}

// The graphics of an object and below it with their own alphas, to fade them together.
struct Faded {
  engine::Ref<engine::Graphic> graphic;
  float alpha = 1.0f;
};
// The alphas are taken at the time of the call, so call it once colours are set and before the
// first fade.
std::vector<Faded> GraphicsOf(engine::SceneObject& o) {
  std::vector<Faded> out;
  for (engine::Graphic* g : o.GetComponentsInChildren<engine::Graphic>(true)) out.push_back({g, g->GetAlpha()});
  return out;
}
// Scales from the stored alpha and not from the current one, so repeated calls do not add up: a
// graphic of 0.82 at a fade of 0.5 shows 0.41.
void SetFade(const std::vector<Faded>& graphics, float f) {
  for (const Faded& g : graphics)
    if (g.graphic) g.graphic->SetAlpha(g.alpha * f);
}

engine::Image& Piece(engine::Transform& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                     const Color& color) {
  UiRect& r = UiRect::CreateObject(name, parent);
  r.SetAnchors(anchor, anchor);
  // With the pivot in the middle, `pos` is the offset of the piece's centre from the anchor.
  r.SetPivot(Vec2(0.5f));
  r.SetAnchoredPosition(pos);
  r.SetSize(size);
  auto& image = r.GetSceneObject().AddComponent<engine::Image>(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

// --- set-up ---------------------------------------------------------------------

void FeedbackCues::OnCreate() {
  // Both sit on the same object. The cues that need them test for null and do nothing without
  // them.
  canvas_ = GetComponent<engine::Canvas>();
  tweens_ = GetComponent<engine::Tweens>();
  PlayEvents::onEvent.Add(this, &FeedbackCues::OnPlayEvent);
  engine::Button::onAnyRefusedPress.Add(this, &FeedbackCues::OnRefusedPress);
  engine::Button::onAnyClick.Add(this, &FeedbackCues::OnAnyClick);
}

void FeedbackCues::OnFirstActive() {
  // Rows, stores and marks are collected once. One created later gets no dimming or pulse, and a
  // row no purchase cue.
  for (UpgradeShopUI* row : engine::FindComponents<UpgradeShopUI>(true)) {
    rows_.push_back({row, row->IsAtMaxLevel()});
    engine::Ref<UpgradeShopUI> ref(row);
    // Told before the row moves on to its next price.
    row->onBuy.Add(this, std::function<void(int)>([this, ref](int) {
                     if (ref) OnRowBought(*ref);
                   }));
  }
  // The cost is remembered as the price on show, for OnUpgrade to read after a purchase.
  for (StoreUIButton* store : engine::FindComponents<StoreUIButton>(true)) stores_.push_back({store, store->_cost});
  for (GoldPanelUI* gold : engine::FindComponents<GoldPanelUI>(true))
    if (gold->exclamationMark) marks_.push_back({gold->exclamationMark, 0.0f});
  if (UI_Coin_Fly_Effect* fly = UI_Coin_Fly_Effect::Instance()) {
    coinTarget_ = fly->endPos;
    // The first and the last coin of a flight both punch the target.
    fly->onFirstUICoinFlyEffectArrived.Add(this, &FeedbackCues::OnCoinsLanded);
    fly->onLastUICoinFlyEffectArrived.Add(this, &FeedbackCues::OnCoinsLanded);
  }
  // Starting point for the first stall sale; otherwise coins already in the wallet could be shown
  // as a gain.
  if (CurrencyCollector* wallet = CurrencyCollector::Instance()) walletCoins_ = wallet->CoinAmount();
  // Needs the lists filled above, and sets the buttons right before the first late frame.
  RefreshPrices();
}

void FeedbackCues::OnDestroy() {
  // These events are static and outlive this component, so a handler left behind would be called
  // on a destroyed object.
  PlayEvents::onEvent.RemoveAll(this);
  engine::Button::onAnyRefusedPress.RemoveAll(this);
  engine::Button::onAnyClick.RemoveAll(this);
  for (const PriceRow& r : rows_)
    if (r.row) r.row->onBuy.RemoveAll(this);
  if (UI_Coin_Fly_Effect* fly = UI_Coin_Fly_Effect::Instance()) {
    fly->onFirstUICoinFlyEffectArrived.RemoveAll(this);
    fly->onLastUICoinFlyEffectArrived.RemoveAll(this);
  }
}

void FeedbackCues::OnLateFrame() {
  RefreshPrices();
  PulseMarks(engine::Time::GetDeltaTime());
  // Taken at the end of each frame, so coins spent or found since the last sale do not distort the
  // next stall's gain.
  if (CurrencyCollector* wallet = CurrencyCollector::Instance()) walletCoins_ = wallet->CoinAmount();
  // A Ref tests false once its object is gone; dropping those keeps the lists from growing.
  std::erase_if(pops_, [](const auto& p) { return !p; });
  std::erase_if(confetti_, [](const auto& c) { return !c; });
}

// --- what the game tells ------------------------------------------------------------

void FeedbackCues::OnPlayEvent(PlayEvent event, const engine::Component* who) {
  switch (event) {
    case PlayEvent::Sale:
      OnSale(who);
      break;
    case PlayEvent::TileBought:
      OnTileBought(who);
      break;
    case PlayEvent::Upgrade:
      OnUpgrade(who);
      break;
    case PlayEvent::Refused:
      // The sender's type decides which button shakes. A sender of another type, or without a
      // button, gets no cue.
      if (const auto* row = dynamic_cast<const UpgradeShopUI*>(who); row && row->_button)
        Shake(UiRect::Of(row->_button->GetSceneObject()));
      else if (const auto* store = dynamic_cast<const StoreUIButton*>(who); store && store->_button)
        Shake(UiRect::Of(store->_button->GetSceneObject()));
      break;
    case PlayEvent::LevelWon:
      OnLevelWon();
      break;
    default:
      break;
  }
}

void FeedbackCues::OnRefusedPress(engine::Button& button) { Shake(UiRect::Of(button.GetSceneObject())); }

// atMax dates from the last RefreshPrices, so the tap that buys the final level still finds it
// false and is not shaken.
void FeedbackCues::OnAnyClick(engine::Button& button) {
  // A row sold out before this tap ignores it without a word: shake it like a refusal.
  for (const PriceRow& r : rows_)
    if (r.atMax && r.row && r.row->_button.Get() == &button) Shake(UiRect::Of(button.GetSceneObject()));
}

void FeedbackCues::OnCoinsLanded(float, bool, engine::Transform*, bool) {
  // The event's arguments are not needed, as the target was stored in OnFirstActive.
  if (coinTarget_) Punch(*coinTarget_, 0.28f, 0.3f);
}

void FeedbackCues::OnSale(const engine::Component* who) {
  if (const auto* factory = dynamic_cast<const FactoryBox*>(who)) {
    if (factory->_coinGain > 0)
      PopAtWorld(factory->GetTransform().GetPosition() + Vec3(0.0f, 2.5f, 0.0f), fmt::format("+{}", factory->_coinGain),
                 kGain);
  } else if (const auto* stall = dynamic_cast<const StallBox*>(who)) {
    // The wallet took the coins just before the stall tells of the trade.
    CurrencyCollector* wallet = CurrencyCollector::Instance();
    // Without a wallet this equals the stored amount, so the gain is 0 and no number appears.
    const int now = wallet ? wallet->CoinAmount() : walletCoins_;
    const int gained = now - walletCoins_;
    // Stored at once so that two sales in one frame show their own gains: from 100 to 108 and then
    // 113 gives "+8" and "+5".
    walletCoins_ = now;
    if (gained > 0)
      PopAtWorld(stall->GetTransform().GetPosition() + Vec3(0.0f, 2.0f, 0.0f), fmt::format("+{}", gained), kGain);
  }
}

void FeedbackCues::OnTileBought(const engine::Component* who) {
  const auto* slot = dynamic_cast<const LandBuySlot*>(who);
  if (!slot) return;
  const Vec3 at = slot->GetTransform().GetPosition();
  // Used when the slot has no collider to measure.
  float size = 6.0f;
  if (slot->_buyBoxCollider) {
    const Vec3 box = slot->_buyBoxCollider->GetSize();
    // The shorter ground side counts, so a box of 12 by 8 gives 8 and the effect stays within the
    // tile. The lower limit of 1 keeps the size above zero.
    size = std::max(1.0f, std::min(box.x, box.z));
  }
  ConfettiAtWorld(at, size);
  PopAtWorld(at + Vec3(0.0f, 3.0f, 0.0f), fmt::format("-{}", slot->price), kSpend);
}

void FeedbackCues::OnUpgrade(const engine::Component* who) {
  if (const auto* store = dynamic_cast<const StoreUIButton*>(who)) {
    if (!store->_button) return;
    int paid = store->_cost;
    // The price stored by the last RefreshPrices wins over _cost, so the pop shows what was asked
    // before the press even if the store has already moved on to its next price.
    for (const PriceButton& p : stores_)
      if (p.store.Get() == store) paid = p.cost;
    UiRect& rect = UiRect::Of(store->_button->GetSceneObject());
    const Rect r = ScreenRectOf(rect);
    Punch(rect);
    ConfettiAtScreen(r.GetCenter(), 18);
    // Falls back to the coin picture when the store has no currency or the currency has no valid
    // icon.
    const std::string icon = store->_mainCurrency && store->_mainCurrency->GetIcon().IsValid()
                                 ? store->_mainCurrency->GetIcon().name
                                 : std::string("coin");
    // Starts at the middle of the button's top edge, so the number rises away from the button.
    PopAtScreen(Vec2(r.GetCenter().x, r.max.y), fmt::format("-{}", paid), kSpend, icon);
  } else if (const auto* shop = dynamic_cast<const Shop*>(who)) {
    // Told while the level just bought is still the current one.
    const int paid = shop->_currentItem ? shop->_currentItem->price : 0;
    const Vec3 at = shop->GetTransform().GetPosition();
    ConfettiAtWorld(at, 3.0f);
    // A level without a price gets its confetti but no "-0".
    if (paid > 0) PopAtWorld(at + Vec3(0.0f, 3.0f, 0.0f), fmt::format("-{}", paid), kSpend);
  }
}

void FeedbackCues::OnRowBought(UpgradeShopUI& row) {
  const int paid = row.GetCurrentPrice();
  UiRect& rowRect = UiRect::Of(row.GetSceneObject());
  Punch(rowRect, 0.08f, 0.35f);
  // A row without a button still gets its punch, but there is no place for confetti and number.
  if (!row._button) return;
  const Rect r = ScreenRectOf(UiRect::Of(row._button->GetSceneObject()));
  ConfettiAtScreen(r.GetCenter(), 22);
  PopAtScreen(Vec2(r.GetCenter().x, r.max.y), fmt::format("-{}", paid), kSpend);
}

void FeedbackCues::OnLevelWon() {
  GameUIManager* ui = GameUIManager::Instance();
  if (ui && ui->_endScreenUI && tweens_) {
    // The win panel pops into place as it is shown.
    UiRect& panel = UiRect::Of(*ui->_endScreenUI);
    engine::Ref<UiRect> ref(&panel);
    // Grows from 0.6 of full size. The last step sets exactly 1 without the curve, so no rounding
    // error stays on the panel.
    tweens_->Play(panel.GetSceneObject(), kScale, 0.45f, [ref](float t) {
      if (ref) ref->SetVisualScale(t >= 1.0f ? 1.0f : 0.6f + 0.4f * engine::ease::OutBack(t));
    });
  }
  if (!canvas_) return;
  // The canvas size is in canvas units and confetti is placed in pixels. A canvas of 1280 by 720
  // at a scale of 1.5 gives 1920 by 1080, with bursts at x = 576 and 1344 and y = 648.
  const Vec2 size = canvas_->GetSize() * CanvasScale();
  ConfettiAtScreen(Vec2(size.x * 0.3f, size.y * 0.6f), 26);
  ConfettiAtScreen(Vec2(size.x * 0.7f, size.y * 0.6f), 26);
}

// --- how it looks -------------------------------------------------------------------

void FeedbackCues::RefreshPrices() {
  const CurrencyManager* currencies = CurrencyManager::Instance();
  // The coins a shop row pays with: the gold panel's.
  const Currency* coins = currencies && currencies->_goldPanel ? currencies->_goldPanel->_currency : nullptr;
  for (PriceRow& r : rows_) {
    UpgradeShopUI* row = r.row.Get();
    if (!row) continue;
    // Updated even when the button cannot be dimmed, because OnAnyClick relies on it.
    r.atMax = row->IsAtMaxLevel();
    // An exact amount is enough: 50 coins at a price of 50 leave the button bright. Without a
    // known currency the dimming stays as it was.
    if (row->_button && coins) row->_button->SetDimmed(r.atMax || coins->Amount() < row->GetCurrentPrice());
  }
  for (PriceButton& p : stores_) {
    StoreUIButton* store = p.store.Get();
    if (!store || !store->_button) continue;
    // A store without a currency cannot be paid and stays dimmed.
    store->_button->SetDimmed(!store->_mainCurrency || store->_mainCurrency->Amount() < store->_cost);
    p.cost = store->_cost;
  }
}

void FeedbackCues::PulseMarks(float dt) {
  for (Mark& m : marks_) {
    if (!m.mark) continue;
    UiRect& rect = UiRect::Of(*m.mark);
    // A hidden mark is put back to normal size and phase 0, so it starts from rest when it is
    // shown again.
    if (!m.mark->IsActiveInHierarchy()) {
      m.phase = 0.0f;
      rect.SetVisualScale(1.0f);
      continue;
    }
    // Wraps and keeps the remainder: 0.85 plus a frame of 0.1 gives 0.05, so the rhythm does not
    // drift.
    m.phase = std::fmod(m.phase + dt, kMarkPeriod);
    rect.SetVisualScale(1.0f + kMarkSwell * engine::ease::Pulse(m.phase / kMarkPeriod));
  }
}

// Runs on the scale channel while Shake uses the offset channel, so both can act on one rect.
void FeedbackCues::Punch(UiRect& rect, float amount, float duration) {
  if (!tweens_) return;
  engine::Ref<UiRect> ref(&rect);
  tweens_->Play(rect.GetSceneObject(), kScale, duration, [ref, amount](float t) {
    if (ref) ref->SetVisualScale(1.0f + amount * engine::ease::Punch(t));
  });
}

void FeedbackCues::Shake(UiRect& rect) {
  if (!tweens_) return;
  engine::Ref<UiRect> ref(&rect);
  tweens_->Play(rect.GetSceneObject(), kOffset, kShakeTime, [ref](float t) {
    if (ref) ref->SetVisualOffset(Vec2(kShakeDistance * engine::ease::Shake(t, 4), 0.0f));
  });
}

void FeedbackCues::PopAtScreen(Vec2 screen, std::string text, const Color& color, const std::string& icon) {
  PopAt(screen, nullptr, std::move(text), color, icon);
}

void FeedbackCues::PopAtWorld(const Vec3& world, std::string text, const Color& color, const std::string& icon) {
  // The screen point is a placeholder here: a non-null world pointer makes PopAt ignore it.
  PopAt(Vec2(0.0f), &world, std::move(text), color, icon);
}

void FeedbackCues::PopAt(Vec2 screen, const Vec3* world, std::string text, const Color& color,
                         const std::string& icon) {
  if (!canvas_ || !tweens_) return;
  // A pill with a coin and the number, sized to the text.
  const float textWidth = 0.62f * kPopFont * static_cast<float>(text.size());
  const Vec2 size(textWidth + 84.0f, 56.0f);
  UiRect& pop = UiRect::CreateObject("Pop", canvas_->GetTransform());
  pop.SetRole(engine::UiRole::Effect);  // passes over the HUD for a moment
  pop.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  pop.SetPivot(Vec2(0.5f));
  pop.SetSize(size);
  auto& back = pop.GetSceneObject().AddComponent<engine::Image>(engine::Image::kRoundedSprite);
  back.SetColor(kPill);
  back.SetRaycastTarget(false);
  // Half the height turns the ends into half circles.
  back.SetCornerRadius(size.y * 0.5f);
  Piece(pop.GetTransform(), "Icon", icon.c_str(), Vec2(0.0f, 0.5f), Vec2(34.0f, 0.0f), Vec2(38.0f),
        engine::colors::kWhite)
      .SetPreserveAspect(true);
  UiRect& textRect = UiRect::CreateObject("Text", pop.GetTransform());
  textRect.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  textRect.SetPivot(Vec2(0.0f, 0.5f));
  // The icon covers 15 to 53 from the left edge, so the text begins just after it; 8 units remain
  // to the right of the text box.
  textRect.SetAnchoredPosition(Vec2(60.0f, 0.0f));
  textRect.SetSize(Vec2(textWidth + 16.0f, 52.0f));
  // The text is moved away here, so its length has to be taken before this line.
  auto& label = textRect.GetSceneObject().AddComponent<engine::TextLabel>(std::move(text), kPopFont);
  label.SetColor(color);
  label.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  label.SetRaycastTarget(false);

  engine::SceneObject& o = pop.GetSceneObject();
  pops_.emplace_back(&o);
  const bool anchored = world != nullptr;
  // Copied, because the caller's world pointer need not outlive this call while the tween does.
  const Vec3 at = world ? *world : Vec3(screen, 0.0f);
  engine::Ref<UiRect> ref(&pop);
  // Collected after both children exist, or they would not fade. Shared ownership lets copies of
  // the step function use one list.
  auto graphics = std::make_shared<std::vector<Faded>>(GraphicsOf(o));
  auto step = [this, ref, anchored, at, graphics](float t) {
    UiRect* r = ref.Get();
    if (!r) return;
    if (t >= 1.0f) {
      engine::Destroy(r->GetSceneObject());
      return;
    }
    // A world pop is projected again at each step, so the number stays over its place while the
    // camera moves.
    const Vec3 base = anchored ? ScreenOf(at) : at;
    // A depth of 0 or less lies behind the camera, where the projected point would be misleading.
    // ScreenOf also returns a negative depth when there is no camera.
    const bool inFront = !anchored || base.z > 0.0f;
    // Positions are in pixels, so the rise is scaled: 70 canvas units at a factor of 1.5 are 105
    // pixels.
    r->SetPosition(Vec2(base) + Vec2(0.0f, kPopRise * CanvasScale() * engine::ease::OutCubic(t)));
    // Springs in, then rises and fades.
    r->SetVisualScale(t < 0.2f ? 0.5f + 0.5f * engine::ease::OutBack(t / 0.2f) : 1.0f);
    // Out of view the pop is made transparent and not destroyed, so it can return if the camera
    // turns back.
    SetFade(*graphics, inFront ? FadeOut(t) : 0.0f);
  };
  tweens_->Play(o, kLife, kPopTime, step);
}

void FeedbackCues::ConfettiAtScreen(Vec2 screen, int count) {
  if (!canvas_ || !tweens_ || count <= 0) return;
  struct Bit {
    engine::Ref<UiRect> rect;
    Vec2 velocity;  // pixels per second
    float spin;     // degrees per second
    float alpha;
  };
  const float scale = CanvasScale();
  UiRect& holder = UiRect::CreateObject("Confetti", canvas_->GetTransform());
  holder.SetRole(engine::UiRole::Effect);
  holder.Stretch();
  // Shared because the tween's function outlives this call and may be copied.
  auto bits = std::make_shared<std::vector<Bit>>();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    // The palette repeats after its last colour, so the seventh piece has the first colour again.
    const Color& color = kConfetti[static_cast<size_t>(i) % std::size(kConfetti)];
    const bool round = unit(draws_) < 0.3f;
    const Vec2 size = round ? Vec2(12.0f) : Vec2(10.0f + 8.0f * unit(draws_), 6.0f + 4.0f * unit(draws_));
    engine::Image& bit =
        Piece(holder.GetTransform(), "Bit", round ? "circle" : "white", Vec2(0.0f), Vec2(0.0f), size, color);
    UiRect& r = bit.GetRect();
    r.SetPosition(screen);
    // Upwards in a wide fan, then falling.
    const float angle = engine::math::Radians(25.0f + 130.0f * unit(draws_));
    // 380 to 800 canvas units per second, turned into pixels so that the burst covers the same
    // share of the canvas at other resolutions.
    const float speed = (380.0f + 420.0f * unit(draws_)) * scale;
    bits->push_back({&r, Vec2(std::cos(angle), std::sin(angle)) * speed, -540.0f + 1080.0f * unit(draws_), 1.0f});
  }
  engine::SceneObject& o = holder.GetSceneObject();
  // The holder is tracked and not the single pieces; GetConfettiCount counts its children.
  confetti_.emplace_back(&o);
  engine::Ref<UiRect> ref(&holder);
  // Scaled like the speed, so the arc keeps its shape. A piece going straight up at 600 units per
  // second peaks after 0.4 s at a height of 120 units.
  const float gravity = -1500.0f * scale;
  tweens_->Play(o, kLife, kConfettiTime, [ref, bits, screen, gravity](float t) {
    if (!ref) return;
    if (t >= 1.0f) {
      engine::Destroy(ref->GetSceneObject());
      return;
    }
    // Position and angle are computed from the start and not added up per frame, so the frame rate
    // does not change the path.
    const float s = t * kConfettiTime;
    const float fade = FadeOut(t, 0.6f);
    for (const Bit& b : *bits) {
      UiRect* r = b.rect.Get();
      if (!r) continue;
      r->SetPosition(screen + b.velocity * s + Vec2(0.0f, 0.5f * gravity * s * s));
      r->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, b.spin * s));
      if (auto* image = r->GetSceneObject().GetComponent<engine::Image>()) image->SetAlpha(b.alpha * fade);
    }
  });
}

void FeedbackCues::ConfettiAtWorld(const Vec3& world, float size) {
  engine::Scene& scene = GetSceneObject().GetScene();
  // A size of 3 gives k = 0.25.
  const float k = size / 12.0f;  // tuned on the truck game's 12-unit tiles
  // Three colours of pieces thrown up over the place.
  const Color colors[] = {kConfetti[0], kConfetti[5], kConfetti[4]};
  for (const Color& c : colors) {
    engine::SceneObject& o = engine::SceneObject::Create("Confetti", &scene);
    o.GetTransform().SetPosition(world + Vec3(0.0f, 0.5f, 0.0f));
    auto& burst = o.AddComponent<engine::ParticleBurst>();
    burst.count = 12;
    // Height grows with the square of the launch speed, so the root makes it grow in step with the
    // size. At k = 0.25 the speeds are 2.5 to 4.5.
    burst.speedMin = 5.0f * std::sqrt(k);
    burst.speedMax = 9.0f * std::sqrt(k);
    burst.spread = 40.0f;
    burst.lifetime = 1.1f;
    burst.lifetimeJitter = 0.2f;
    // The floor of 0.5 keeps pieces visible at small places: k = 0.25 still gives a start size of
    // 0.2 and not 0.1.
    burst.startSize = 0.4f * std::max(0.5f, k);
    burst.endSize = 0.15f * std::max(0.5f, k);
    burst.startColor = c;
    burst.endColor = c.WithAlpha(0.0f);
    burst.gravity = Vec3(0.0f, -12.0f, 0.0f);
    // The bursts end themselves and are not entered in confetti_, so GetConfettiCount does not
    // include them.
    burst.destroyWhenDone = true;
    burst.Play();
  }
  // The bursts above need no tween, so they appear even when the glow cannot.
  if (!tweens_) return;
  // A glow over the place that swells into it and fades: the place's own punch.
  engine::SceneObject& glow = engine::SceneObject::Create("Glow", &scene);
  glow.GetTransform().SetPosition(world + Vec3(0.0f, 0.08f, 0.0f));
  const Color glowColor = kConfetti[0].WithAlpha(0.55f);
  auto& mesh = glow.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder, glowColor);
  engine::Ref<engine::MeshRenderer> ref(&mesh);
  const float width = size * 0.96f;
  tweens_->Play(glow, kLife, 0.8f, [ref, width, glowColor](float t) {
    engine::MeshRenderer* m = ref.Get();
    if (!m) return;
    if (t >= 1.0f) {
      engine::Destroy(m->GetSceneObject());
      return;
    }
    // Swells from 35 percent of the width and reaches full width at t = 0.45, which is 0.36 s;
    // min() holds it there while the fade goes on.
    const float s = width * (0.35f + 0.65f * engine::ease::OutBack(std::min(1.0f, t / 0.45f)));
    m->GetTransform().SetLocalScale(Vec3(s, 0.04f, s));
    m->SetColor(glowColor.WithAlpha(glowColor.a * (1.0f - t)));
  });
}

// --- queries --------------------------------------------------------------------

std::vector<FeedbackCues::PopView> FeedbackCues::GetPops() const {
  std::vector<PopView> out;
  for (const auto& p : pops_) {
    // An object waiting for destruction still exists but no longer counts as shown.
    if (!p || p->IsDestroyQueued()) continue;
    const auto* label = p->GetComponentInChildren<engine::TextLabel>(true);
    if (!label) continue;
    out.push_back({label->GetText(), CentreOf(UiRect::Of(*p)), label->GetAlpha()});
  }
  return out;
}

int FeedbackCues::GetConfettiCount() const {
  int n = 0;
  for (const auto& c : confetti_)
    if (c && !c->IsDestroyQueued()) n += static_cast<int>(c->GetTransform().GetChildren().size());
  return n;
}

Vec3 FeedbackCues::ScreenOf(const Vec3& world) const {
  engine::Camera* camera = engine::Camera::GetMain();
  // The negative depth tells PopAt that the point is not in view, so without a camera a world pop
  // stays invisible.
  return camera ? camera->WorldToScreenPoint(world) : Vec3(0.0f, 0.0f, -1.0f);
}

Rect FeedbackCues::ScreenRectOf(UiRect& rect) {
  // A panel opened this frame has not been laid out yet.
  rect.Layout();
  return rect.GetScreenRect();
}

Vec2 FeedbackCues::CentreOf(const UiRect& rect) const { return rect.GetScreenRect().GetCenter(); }

// The fallback of 1 treats canvas units as pixels and keeps the products valid.
float FeedbackCues::CanvasScale() const { return canvas_ ? canvas_->GetScaleFactor() : 1.0f; }

void AddFeedbackCues(engine::Scene& scene) {
  engine::SceneObject& o = engine::SceneObject::Create("Feedback", &scene);
  // Over every other canvas; nothing on it takes a touch.
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.ScaleWithScreen(Vec2(1280.0f, 720.0f), 0.5f);
  canvas.SetSortOrder(1000);
  // Canvas and Tweens must be in place before FeedbackCues, whose OnCreate looks both up once.
  o.AddComponent<engine::Tweens>();
  o.AddComponent<FeedbackCues>();
}

}  // namespace islehaul::feedback
