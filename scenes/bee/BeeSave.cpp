/*
 * Carries the colony's progress between the running scene and a JSON text held by a SaveKeeper.
 * Loading takes two steps: the text is read and checked into a record when the component first
 * becomes active, and that record is put into the scene on the first frame. Saving goes the other
 * way, gathering a record from the scene on top of the loaded one. Hatched boxes and used nets are
 * gone from the scene, so they are found by comparing the names at the start with those still
 * there.
 */
#include "scenes/bee/BeeSave.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/SaveFields.h"
#include "game/modes/bee/colony/EggBox.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/SpiderNet.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/trade/CurrencyCollector.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Currency.h"
#include "scenes/bee/BeeSceneState.h"

namespace islehaul::bee {

namespace {
using namespace SaveFields;

constexpr const char* kWalletKeys[] = {"coin", "seed", "pollen", "rock", "metal"};

CurrencyCollector* Wallet() {
  const PlayerController* queen = PlayerController::Instance();
  return queen ? queen->GetCurrencyCollector() : nullptr;
}

// Null means the scene has no shop of that name; ReadText and Apply then pass over the entry
// instead of failing.
Shop* ShopNamed(const std::string& name) {
  for (Shop* shop : engine::FindComponents<Shop>(true))
    if (shop->GetSceneObject().GetName() == name) return shop;
  return nullptr;
}

template <class Box>
std::vector<std::string> NamesOf() {
  std::vector<std::string> names;
  // A box already queued for destruction counts as gone, so a save made in the same frame still
  // records it.
  for (Box* box : engine::FindComponents<Box>(true))
    if (!box->GetSceneObject().IsDestroyQueued()) names.push_back(box->GetSceneObject().GetName());
  return names;
}
std::vector<std::string> EggBoxNames() { return NamesOf<EggBox>(); }
std::vector<std::string> NetNames() { return NamesOf<SpiderNet>(); }

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A list of distinct names, each of a thing the scene has (when `known` is given).
std::vector<std::string> NeedNames(const nlohmann::json& j, const char* key, const char* what) {
  const nlohmann::json& list = NeedList(j, key, "");
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string() || list[i].get_ref<const std::string&>().empty())
      throw Error(
          fmt::format("\"{}[{}]\" must be the name of {}, but is {}", key, i, what, engine::DescribeJson(list[i])));
    const std::string& name = list[i].get_ref<const std::string&>();
    // A repeated name fails the whole read. Gone() adds a name only once, so the lists written
    // from here do not gain repeats.
    if (Has(out, name)) throw Error(fmt::format("\"{}\" names \"{}\" twice", key, engine::ShortForLog(name)));
    out.push_back(name);
  }
  return out;
}

// Those of `saved` gone from `now` since the start, after `kept`.
std::vector<std::string> Gone(std::vector<std::string> kept, const std::vector<std::string>& atStart,
                              const std::vector<std::string>& now) {
  // With kept {EggBox1}, atStart {EggBox1, TileEggBox0} and both gone now, the result is {EggBox1,
  // TileEggBox0}: earlier names keep their place and new ones follow.
  for (const std::string& name : atStart)
    if (!Has(now, name) && !Has(kept, name)) kept.push_back(name);
  return kept;
}
}  // namespace

std::string BeeSave::ToText(const Record& r) {
  nlohmann::json j;
  j["wallet"] = r.wallet;
  j["shops"] = r.shops;
  if (r.hasLand) {
    nlohmann::json lands = nlohmann::json::array();
    for (const auto& land : r.landDatas)
      lands.push_back({{"UnlockedLand", land.UnlockedLand}, {"currentPrice", land.currentPrice}});
    j["land"] = {
        {"currentTier", r.currentTier}, {"landDatas", std::move(lands)}, {"landIncrementCount", r.landIncrementCount}};
  }
  j["hatched"] = r.hatched;
  // The unset value -1 is left out, because ReadText takes only 0 and up for this key and would
  // refuse the file.
  if (r.bees >= 0) j["bees"] = r.bees;
  j["netsUsed"] = r.netsUsed;
  return j.dump();
}

bool BeeSave::ReadText(std::string_view text, Record& out, std::string& whyNot) {
  nlohmann::json j;
  if (!ParseObject(text, j, whyNot)) return false;
  // Filled apart from `out`, which is assigned only once every check has passed; a refused text
  // leaves the caller's record as it was.
  Record r;
  try {
    const nlohmann::json& wallet = NeedObject(j, "wallet", "");
    // Only the coins are required. Another count that is absent stays out of the map, and Apply()
    // sets it to 0.
    for (const char* key : kWalletKeys)
      if (wallet.contains(key)) r.wallet[key] = NeedInt(wallet, key, "wallet", 0, kMaxCount);
    if (r.wallet.count("coin") == 0) throw Error("\"wallet.coin\" is missing");

    const nlohmann::json& shops = NeedObject(j, "shops", "");
    // A rough bound that needs no scene; the shop's real number of levels is compared further
    // down.
    for (const auto& [name, value] : shops.items()) r.shops[name] = NeedInt(shops, name.c_str(), "shops", 0, 1000);

    if (j.contains("land")) {
      const nlohmann::json& land = NeedObject(j, "land", "");
      r.hasLand = true;
      r.currentTier = NeedInt(land, "currentTier", "land");
      const nlohmann::json& lands = NeedList(land, "landDatas", "land");
      for (size_t i = 0; i < lands.size(); ++i) {
        const std::string where = "land.landDatas[" + std::to_string(i) + "]";
        LandManager::LandTier::LandData d;
        d.UnlockedLand = NeedBools(lands[i], "UnlockedLand", where);
        d.currentPrice = NeedInt(lands[i], "currentPrice", where);
        r.landDatas.push_back(std::move(d));
      }
      r.landIncrementCount = NeedInt(land, "landIncrementCount", "land");
    }

    r.hatched = NeedNames(j, "hatched", "an egg box");
    if (j.contains("bees")) r.bees = NeedInt(j, "bees", "", 0, kMaxCount);
    if (j.contains("netsUsed")) r.netsUsed = NeedNames(j, "netsUsed", "a net");
  } catch (const Error& e) {
    whyNot = e.what();
    return false;
  }

  // What this scene can take.
  if (!engine::World::HasCurrent()) {
    // Without a world there is nothing to compare with, so a well-formed text is enough.
    out = std::move(r);
    return true;
  }
  if (const CurrencyCollector* w = Wallet())
    if (w->mainCurrency && r.wallet["coin"] > w->mainCurrency->Max()) {
      whyNot =
          fmt::format("\"wallet.coin\" is {}, above the coins' cap ({})", r.wallet["coin"], w->mainCurrency->Max());
      return false;
    }
  // A shop with 3 items accepts levels 0 to 3 and refuses 4. A name the scene lacks passes, and
  // Gather() carries it into the next save.
  for (const auto& [name, level] : r.shops)
    if (const Shop* shop = ShopNamed(name); shop && level > static_cast<int>(shop->_shopItems.size())) {
      whyNot = fmt::format("\"shops.{}\" is {}, but the shop has {} levels", engine::ShortForLog(name), level,
                           shop->_shopItems.size());
      return false;
    }
  if (const LandManager* land = LandManager::Instance(); land && r.hasLand) {
    std::string why;
    if (!land->CheckLandDatas(r.currentTier, r.landDatas, r.landIncrementCount, &why)) {
      whyNot = "\"land\": " + why;
      return false;
    }
  }
  // Stricter than for shops: one unknown box or net refuses the whole text. The check has to come
  // before Apply(), which removes the used nets from the scene.
  if (PlayerController::Instance()) {
    const std::vector<std::string> boxes = EggBoxNames();
    const std::vector<std::string> nets = NetNames();
    for (const auto& [list, known, what] :
         {std::tuple{&r.hatched, &boxes, "\"hatched\""}, std::tuple{&r.netsUsed, &nets, "\"netsUsed\""}})
      for (const std::string& name : *list)
        if (!Has(*known, name)) {
          whyNot = std::string(what) + " names \"" + engine::ShortForLog(name) + "\", which is not in this scene";
          return false;
        }
  }
  out = std::move(r);
  return true;
}

BeeSave::Record BeeSave::Gather() const {
  // Entries this scene does not know (a shop of another version) are kept as they were.
  Record r = hasLoaded_ ? loaded_ : Record{};
  if (const CurrencyCollector* w = Wallet()) {
    r.wallet["coin"] = w->CoinAmount();
    r.wallet["seed"] = w->SeedAmount();
    r.wallet["pollen"] = w->PollenAmount();
    r.wallet["rock"] = w->RockAmount();
    r.wallet["metal"] = w->MetalAmount();
  }
  for (Shop* shop : engine::FindComponents<Shop>(true)) r.shops[shop->GetSceneObject().GetName()] = shop->BoughtCount();
  if (LandManager* land = LandManager::Instance()) {
    r.hasLand = true;
    r.currentTier = land->GetCurrentTier();
    r.landDatas = land->GetLandDatas();
    r.landIncrementCount = land->GetIncrementCount();
  }
  // A box that was here at the start and is gone has hatched its queen; a net gone
  // has freed its bees.
  r.hatched = Gone(hatched_, boxesAtStart_, EggBoxNames());
  r.netsUsed = Gone(netsUsed_, netsAtStart_, NetNames());
  if (const PlayerController* queen = PlayerController::Instance()) r.bees = queen->workerCount;
  return r;
}

void BeeSave::Apply(const Record& r) {
  if (CurrencyCollector* w = Wallet()) {
    auto count = [&r](const char* key) {
      auto it = r.wallet.find(key);
      return it == r.wallet.end() ? 0 : it->second;
    };
    w->SetCoin(count("coin"));
    w->SetSeed(count("seed"));
    w->SetPollenAmount(count("pollen"));
    w->SetRockAmount(count("rock"));
    w->SetMetalAmount(count("metal"));
    if (UIManager* ui = UIManager::Instance()) {
      ui->SetPollenTMP(count("pollen"));
      ui->SetRockTMP(count("rock"));
      ui->SetMetalTMP(count("metal"));
    }
  }
  // From here on, entries are matched by name, and one without a partner in the scene is skipped.
  for (const auto& [name, level] : r.shops)
    if (Shop* shop = ShopNamed(name)) shop->RestoreBought(level);
  if (r.hasLand)
    if (LandManager* land = LandManager::Instance())
      land->SetLandDatas(r.currentTier, r.landDatas, r.landIncrementCount);
  for (const std::string& name : r.hatched)
    for (EggBox* box : engine::FindComponents<EggBox>(true))
      if (box->GetSceneObject().GetName() == name && !box->GetSceneObject().IsDestroyQueued()) {
        box->HatchSaved();
        // One saved name hatches one box, even if several share it.
        break;
      }
  for (const std::string& name : r.netsUsed)
    for (SpiderNet* net : engine::FindComponents<SpiderNet>(true))
      if (net->GetSceneObject().GetName() == name) engine::Destroy(net->GetSceneObject());
  // Last, so that workerCount is read after the boxes and nets are dealt with. With 11 saved and 5
  // present, 6 are added; a saved count that is lower, or -1, takes none away.
  if (PlayerController* queen = PlayerController::Instance(); queen && r.bees > queen->workerCount)
    queen->TakeMinions(r.bees - queen->workerCount);
  // Kept as the base for Gather(), which could not tell from the scene alone what earlier sessions
  // had used up.
  hatched_ = r.hatched;
  netsUsed_ = r.netsUsed;
}

void BeeSave::OnCreate() {
  // The reader fills loaded_ directly, so after a good Load() the record is waiting there for the
  // first frame.
  keeper_.emplace(kFileName, "bee colony's save",
                  [this](std::string_view text, std::string& why) { return ReadText(text, loaded_, why); });
  keeper_->CheckFolder();
}

void BeeSave::OnFirstActive() {
  // Read once the scene's parts are there to check it against.
  const SaveKeeper::Outcome outcome = keeper_->Load();
  // On any other outcome the scene keeps its start values, and Gather() begins from an empty
  // record.
  hasLoaded_ = outcome == SaveKeeper::Outcome::Loaded || outcome == SaveKeeper::Outcome::Restored;
}

void BeeSave::OnFrame() {
  if (applied_) return;
  // Taken before Apply(), so the lists show the scene as it was set up, with nothing yet hatched
  // or removed by the save.
  boxesAtStart_ = EggBoxNames();
  netsAtStart_ = NetNames();
  if (hasLoaded_) {
    Apply(loaded_);
    engine::Log::Infof("The bee colony's save is loaded: {} coins, {} worker queens", loaded_.wallet["coin"],
                       loaded_.hatched.size());
  }
  // Set even when nothing was loaded; otherwise a new game could never be saved.
  applied_ = true;
}

bool BeeSave::Save() {
  // Before the scene has taken the save, writing would replace it with the start values.
  if (!applied_ || !keeper_ || !keeper_->IsSavingEnabled()) return false;
  if (!keeper_->Write(ToText(Gather()))) return false;
  engine::Log::Info("The bee colony is saved");
  return true;
}

void BeeSave::OnAppPause(bool paused) {
  // Only going into the pause writes; coming back does not.
  if (paused) Save();
}

void BeeSave::OnAppQuit() { Save(); }

}  // namespace islehaul::bee
