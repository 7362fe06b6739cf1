#pragma once
// How one field value of a component is read from a scene file and written back.
// Plain values, data assets, templates and sprites read as data files read them
// (engine/assets/AssetFields.h, with its error trail); vectors as [x, y, z]; colours
// as "#RRGGBB" (or "#RRGGBBAA"); enums by the names registered with EnumNames;
// objects, transforms and components as object paths.
#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AssetFields.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// What a field needs from the file being read or written: object paths.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // The object at `path` (relative to the file's top, or to the template instance
  // being overridden); throws AssetFieldError when there is none.
  virtual SceneObject& Resolve(const std::string& path) = 0;
  // The path `Resolve` takes for `object`; throws AssetFieldError for an object outside the file.
  virtual std::string PathOf(const SceneObject& object) = 0;
};

// Names of an enum's values, for files that read "Sphere" rather than 2.
template <class E>
struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> names;
  static void Set(std::vector<std::pair<std::string, E>> list) { names = std::move(list); }
};

namespace scenefile_detail {

inline nlohmann::json WriteFloat(double value) {
  // The shortest text that reads back as the same float: 0.9f is written 0.9.
  if (!std::isfinite(value)) return nullptr;
  const double shortest = std::stod(fmt::format("{}", static_cast<float>(value)));
  // Whole values as whole numbers, as a person writes them: 2, not 2.0.
  if (shortest == std::trunc(shortest) && std::abs(shortest) < 1e15) return static_cast<int64_t>(shortest);
  return shortest;
}

template <class T>
struct RefTarget {
  using type = void;
};
template <class U>
struct RefTarget<Ref<U>> {
  using type = U;
};
template <class U>
struct RefTarget<U*> {
  using type = U;
};

template <class U>
inline constexpr bool kIsSceneTarget =
    std::is_same_v<U, SceneObject> || std::is_same_v<U, Transform> || std::is_base_of_v<Component, U>;

template <class U>
U* FindOn(SceneObject& o, const std::string& path) {
  if constexpr (std::is_same_v<U, SceneObject>)
    return &o;
  else if constexpr (std::is_same_v<U, Transform>)
    return &o.GetTransform();
  else {
    U* c = o.GetComponent<U>();
    if (!c) throw AssetFieldError("", "the object '" + path + "' has no component of the field's type");
    return c;
  }
}

template <class U>
const SceneObject* OwnerOf(const U* target) {
  if (!target) return nullptr;
  if constexpr (std::is_same_v<U, SceneObject>)
    return target;
  else
    return &target->GetSceneObject();
}

inline std::string HexByte(float v) {
  const int b = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  return fmt::format("{:02X}", b);
}

}  // namespace scenefile_detail

template <class V, class = void>
struct FieldValue {
  static constexpr bool kIsReference = false;
  static void Read(const nlohmann::json& j, V& out, FieldContext&) { detail::ReadValue(j, out); }
  static nlohmann::json Write(const V& v, FieldContext& cx) {
    using Target = typename detail::AssetRefTarget<V>::type;
    if constexpr (detail::IsTemplateRef<V>::value) {
      return v.IsEmpty() ? nlohmann::json(nullptr) : nlohmann::json(v.GetPath());
    } else if constexpr (std::is_same_v<V, Sprite>) {
      return v.IsValid() ? nlohmann::json(v.name) : nlohmann::json(nullptr);
    } else if constexpr (std::is_same_v<V, const Sprite*>) {
      return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
    } else if constexpr (!std::is_void_v<Target>) {
      const Target* asset = nullptr;
      if constexpr (std::is_pointer_v<V>)
        asset = v;
      else
        asset = v.Get();
      return asset ? nlohmann::json(asset->GetPath()) : nlohmann::json(nullptr);
    } else if constexpr (detail::IsVector<V>::value) {
      nlohmann::json list = nlohmann::json::array();
      for (const auto& item : v) list.push_back(FieldValue<typename V::value_type>::Write(item, cx));
      return list;
    } else if constexpr (std::is_floating_point_v<V>) {
      return scenefile_detail::WriteFloat(v);
    } else {
      return nlohmann::json(v);
    }
  }
};

// Vectors: [x, y] and [x, y, z].
template <glm::length_t N>
struct FieldValue<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static constexpr bool kIsReference = false;
  static void Read(const nlohmann::json& j, V& out, FieldContext&) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N))
      throw AssetFieldError("", fmt::format("expected a list of {} numbers, but is {}", N, DescribeJson(j)));
    V v{};
    for (glm::length_t i = 0; i < N; ++i) {
      float f = 0.0f;
      if (std::string p = ReadJsonDecimal(j[static_cast<size_t>(i)], f); !p.empty())
        throw AssetFieldError(detail::ElementKey(static_cast<size_t>(i)), p);
      v[i] = f;
    }
    out = v;
  }
  static nlohmann::json Write(const V& v, FieldContext&) {
    nlohmann::json list = nlohmann::json::array();
    for (glm::length_t i = 0; i < N; ++i) list.push_back(scenefile_detail::WriteFloat(v[i]));
    return list;
  }
};

// Colours: "#RRGGBB", or "#RRGGBBAA" when not opaque; a colour between the bytes
// as [r, g, b, a] from 0 to 1.
template <>
struct FieldValue<Color> {
  static constexpr bool kIsReference = false;
  static void Read(const nlohmann::json& j, Color& out, FieldContext& cx) {
    auto bad = [&] {
      return AssetFieldError("",
                             "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], but is " + DescribeJson(j));
    };
    if (j.is_array()) {
      if (j.size() != 4) throw bad();
      Vec4 v;
      FieldValue<Vec4>::Read(j, v, cx);
      out = Color(v.x, v.y, v.z, v.w);
      return;
    }
    if (!j.is_string()) throw bad();
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw bad();
    uint32_t bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k + 1 < s.size(); k += 2) {
      const std::string pair = s.substr(k + 1, 2);
      if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) throw bad();
      bytes[k / 2] = static_cast<uint32_t>(std::stoul(pair, nullptr, 16));
    }
    out = Color::FromBytes(uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3]));
  }
  static nlohmann::json Write(const Color& c, FieldContext& cx) {
    using scenefile_detail::HexByte;
    std::string s = "#" + HexByte(c.r) + HexByte(c.g) + HexByte(c.b);
    if (HexByte(c.a) != "FF") s += HexByte(c.a);
    Color back;
    Read(s, back, cx);
    if (back == c) return s;
    return FieldValue<Vec4>::Write(Vec4(c.r, c.g, c.b, c.a), cx);
  }
};

// Enums by the names registered for them, else by number.
template <class E>
struct FieldValue<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kIsReference = false;
  static void Read(const nlohmann::json& j, E& out, FieldContext&) {
    const auto& names = EnumNames<E>::names;
    if (names.empty()) {
      std::underlying_type_t<E> n{};
      if (std::string p = ReadJsonWhole(j, n); !p.empty()) throw AssetFieldError("", p);
      out = static_cast<E>(n);
      return;
    }
    std::string known;
    for (const auto& [name, value] : names) {
      if (j.is_string() && j.get_ref<const std::string&>() == name) {
        out = value;
        return;
      }
      known += (known.empty() ? "" : ", ") + name;
    }
    throw AssetFieldError("", "expected one of " + known + ", but is " + DescribeJson(j));
  }
  static nlohmann::json Write(const E& v, FieldContext&) {
    for (const auto& [name, value] : EnumNames<E>::names)
      if (value == v) return name;
    return static_cast<std::underlying_type_t<E>>(v);
  }
};

// Objects, transforms and components: the object's path ("" for the top itself), or null.
template <class V>
struct FieldValue<V,
                  std::enable_if_t<scenefile_detail::kIsSceneTarget<typename scenefile_detail::RefTarget<V>::type>>> {
  using U = typename scenefile_detail::RefTarget<V>::type;
  static constexpr bool kIsReference = true;
  static void Read(const nlohmann::json& j, V& out, FieldContext& cx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw AssetFieldError("", "expected an object path, but is " + DescribeJson(j));
    const std::string& path = j.get_ref<const std::string&>();
    out = scenefile_detail::FindOn<U>(cx.Resolve(path), path);
  }
  static nlohmann::json Write(const V& v, FieldContext& cx) {
    const U* target = nullptr;
    if constexpr (std::is_pointer_v<V>)
      target = v;
    else
      target = v.Get();
    const SceneObject* owner = scenefile_detail::OwnerOf<U>(target);
    if (!owner) return nullptr;
    return cx.PathOf(*owner);
  }
};

template <class E, class A>
struct FieldValue<std::vector<E, A>, std::enable_if_t<FieldValue<E>::kIsReference>> {
  using V = std::vector<E, A>;
  static constexpr bool kIsReference = true;
  static void Read(const nlohmann::json& j, V& out, FieldContext& cx) {
    if (!j.is_array()) throw AssetFieldError("", "expected a list of object paths, but is " + DescribeJson(j));
    V items;
    for (size_t i = 0; i < j.size(); ++i) {
      E item{};
      try {
        FieldValue<E>::Read(j[i], item, cx);
      } catch (const AssetFieldError& e) {
        throw e.Under(detail::ElementKey(i));
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }
  static nlohmann::json Write(const V& v, FieldContext& cx) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : v) list.push_back(FieldValue<E>::Write(item, cx));
    return list;
  }
};

}  // namespace engine
