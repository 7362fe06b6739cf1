#pragma once
// Field readers for data-asset loaders. They name the field that is wrong
// ("land_tier_1.baseCost", "items[2].requiredAmount") so the store's log line
// points at it. Whole numbers must be whole and in range; a field holding a data
// asset (T* or Ref<T>) is written as that asset's path, or null; a template
// (TemplateRef<T>) as its template path, or null, looked up at first use; a sprite
// (Sprite, or const Sprite*) as its name, or null, looked up at once.
//
//   void from_json(const nlohmann::json& j, LandCost& c) {
//     ReadField(j, "baseCost", c.baseCost);
//     ReadOptionalField(j, "costIncrement", c.costIncrement);
//   }
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateRef.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/JsonInput.h"
#include "engine/runtime/LogText.h"

namespace engine {

class AssetFieldError : public std::runtime_error {
 public:
  AssetFieldError(std::string field, std::string problem);
  // Dotted path of the field from the asset's data object; empty for the object itself.
  const std::string& GetField() const { return field_; }
  const std::string& GetProblem() const { return problem_; }
  // The same error seen from the object that holds `key`.
  AssetFieldError Under(std::string_view key) const;

 private:
  std::string field_;
  std::string problem_;
};

// The library's message without its "[json.exception...]" tag, shortened.
std::string JsonErrorText(const std::exception& e);

template <class T>
void ReadField(const nlohmann::json& object, std::string_view key, T& out);
// Same, but a missing (or null) field keeps `out` as it is.
template <class T>
void ReadOptionalField(const nlohmann::json& object, std::string_view key, T& out);

// --- implementation -----------------------------------------------------------

namespace detail {

// Where the reader is, so a value looked up later (a template) can name its file and
// field. The store sets the file for each asset it loads; keys are added on the way
// down. One per process: reading is single-threaded and ends before the load returns.
struct ReadTrail {
  std::string file;
  std::vector<std::string> keys;
};
ReadTrail& CurrentTrail();
// "'<file>': field '<a.b[1]>'" for the value being read now.
std::string TrailOrigin();
class TrailStep {
 public:
  explicit TrailStep(std::string key) { CurrentTrail().keys.push_back(std::move(key)); }
  ~TrailStep() { CurrentTrail().keys.pop_back(); }
  TrailStep(const TrailStep&) = delete;
  TrailStep& operator=(const TrailStep&) = delete;
};

template <class T>
struct IsTemplateRef : std::false_type {};
template <class U>
struct IsTemplateRef<TemplateRef<U>> : std::true_type {};

// A built-in sprite by name; null JSON gives no sprite.
const Sprite* ReadSprite(const nlohmann::json& v);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct AssetRefTarget {
  using type = void;
};
template <class U>
struct AssetRefTarget<U*> {
  using type = std::conditional_t<std::is_base_of_v<DataAsset, U>, U, void>;
};
template <class U>
struct AssetRefTarget<Ref<U>> {
  using type = std::conditional_t<std::is_base_of_v<DataAsset, U>, U, void>;
};

inline std::string ElementKey(size_t i) { return "[" + std::to_string(i) + "]"; }

template <class T>
void ReadValue(const nlohmann::json& v, T& out) {
  using Target = typename AssetRefTarget<T>::type;
  if constexpr (IsTemplateRef<T>::value) {
    if (v.is_null()) {
      out = T();
      return;
    }
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
      throw AssetFieldError("", std::string("expected the path of a template, but is ") +
                                    (v.is_string() ? "an empty string" : v.type_name()));
    // Not looked up yet: the scene builders may register it later.
    out = T(v.get<std::string>(), TrailOrigin());
  } else if constexpr (std::is_same_v<T, Sprite>) {
    const Sprite* sprite = ReadSprite(v);
    out = sprite ? *sprite : Sprite();
  } else if constexpr (std::is_same_v<T, const Sprite*>) {
    out = ReadSprite(v);
  } else if constexpr (!std::is_void_v<Target>) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string())
      throw AssetFieldError("", std::string("expected the path of a data asset, but is ") + v.type_name());
    std::string why;
    Target* asset = AssetStore::Load<Target>(v.get<std::string>(), &why);
    if (!asset) throw AssetFieldError("", why);
    out = asset;
  } else if constexpr (IsVector<T>::value) {
    if (!v.is_array()) throw AssetFieldError("", std::string("expected an array, but is ") + v.type_name());
    T items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      typename T::value_type item{};
      try {
        TrailStep step(ElementKey(i));
        ReadValue(v[i], item);
      } catch (const AssetFieldError& e) {
        throw e.Under(ElementKey(i));
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (std::string problem = ReadJsonWhole(v, out); !problem.empty()) throw AssetFieldError("", problem);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (std::string problem = ReadJsonDecimal(v, out); !problem.empty()) throw AssetFieldError("", problem);
  } else {
    try {
      v.get_to(out);
    } catch (const nlohmann::json::exception& e) {
      throw AssetFieldError("", JsonErrorText(e));
    }
  }
}

template <class T>
void ReadKey(const nlohmann::json& object, std::string_view key, T& out, bool optional) {
  if (!object.is_object()) throw AssetFieldError("", std::string("expected an object, but is ") + object.type_name());
  auto it = object.find(key);
  if (it == object.end() || (optional && it->is_null())) {
    if (optional) return;
    throw AssetFieldError(std::string(key), "missing");
  }
  try {
    TrailStep step{std::string(key)};
    ReadValue(*it, out);
  } catch (const AssetFieldError& e) {
    throw e.Under(key);
  }
}

}  // namespace detail

template <class T>
void ReadField(const nlohmann::json& object, std::string_view key, T& out) {
  detail::ReadKey(object, key, out, false);
}
template <class T>
void ReadOptionalField(const nlohmann::json& object, std::string_view key, T& out) {
  detail::ReadKey(object, key, out, true);
}

}  // namespace engine
