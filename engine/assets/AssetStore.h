#pragma once
// The process's store of templates (scene-object hierarchies, by path) and data
// assets (JSON files under the assets folder, by type).
//
// A data file reads {"type": "<registered type name>", "data": {...fields...}};
// its path is its place under the folder without ".json" ("Currency/Coin").
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace engine {

class SceneObject;

class AssetStore {
 public:
  // --- templates ---
  // Fills a template's root, an object named after the path's last part in a scene
  // that never runs. Create children with SceneObject::Create(name, &root.GetScene()).
  using TemplateBuilder = std::function<void(SceneObject& root)>;
  // Registers or replaces a template's builder; a copy built by an earlier builder is dropped.
  static void RegisterTemplate(std::string path, TemplateBuilder builder);
  static bool HasTemplate(std::string_view path);
  // The template's root, built on first load in the running App; null with a log line when unknown.
  static SceneObject* LoadTemplate(std::string_view path);

  // --- data assets ---
  template <class T>
  using DataLoader = std::function<void(const nlohmann::json& data, T& asset)>;
  // Registers a data-asset type under the name its files give as "type". Without a
  // loader the type's from_json(const json&, T&) is used. A type that declares
  // `static constexpr std::string_view kAssetType` registers itself on first use.
  template <class T>
  static void RegisterDataType(std::string typeName, DataLoader<T> loader = nullptr);
  // Every asset of type T in `folder` and below (empty: the whole store), ordered by path.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder = "");
  // The asset of type T at `path`, or null with a log line. With `whyNot`, nothing
  // is logged about the lookup itself and the reason goes there.
  template <class T>
  static T* Load(std::string_view path, std::string* whyNot = nullptr);

  // Reads the text of one data file as an asset of type T outside the store: it is
  // not listed, and the assets it names are looked up in the store as usual. Null,
  // with the reason in `whyNot`, when the text is not a T that its loader takes.
  // (The way in for tools and fuzzing; the game loads through Load and LoadAll.)
  template <class T>
  static std::unique_ptr<T> ReadDataText(std::string_view text, std::string* whyNot = nullptr);

  // --- where the files are ---
  // An override (front end, tests); empty restores the search: a folder "assets"
  // beside the program, else the source tree's assets folder. The folder is read
  // at the first data-asset look-up: set it before, or call ResetForTests after.
  static void SetRoot(const std::filesystem::path& folder);
  static std::filesystem::path Root();

  // A C++ type's readable name, for log lines.
  static std::string TypeName(std::type_index type);

  // Drops every loaded data asset, the file index and every built template, so the
  // next access loads afresh. Registered builders and types stay.
  static void ResetForTests();

 private:
  using Factory = std::function<std::unique_ptr<DataAsset>()>;
  using AnyLoader = std::function<void(const nlohmann::json&, DataAsset&)>;
  static void RegisterType(std::type_index type, std::string name, Factory make, AnyLoader load);
  static bool IsRegistered(std::type_index type);
  static std::vector<DataAsset*> LoadAllOf(std::type_index type, std::string_view folder);
  static DataAsset* LoadOf(std::type_index type, std::string_view path, std::string* whyNot);
  static std::unique_ptr<DataAsset> ReadDataOf(std::type_index type, std::string_view text, std::string* whyNot);
  template <class T>
  static void RegisterIfDeclared();
  static void NameAsset(DataAsset& asset, const std::string& path);
  struct Internal;
};

// --- templates of the data-asset calls ------------------------------------------

template <class T>
void AssetStore::RegisterDataType(std::string typeName, DataLoader<T> loader) {
  static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
  AnyLoader any;
  if (loader) {
    any = [loader = std::move(loader)](const nlohmann::json& j, DataAsset& a) { loader(j, static_cast<T&>(a)); };
  } else if constexpr (requires(const nlohmann::json& j, T& t) { j.get_to(t); }) {
    any = [](const nlohmann::json& j, DataAsset& a) { j.get_to(static_cast<T&>(a)); };
  } else {
    any = [](const nlohmann::json&, DataAsset&) {
      throw std::logic_error("its type was registered with neither a loader nor a from_json");
    };
  }
  RegisterType(
      typeid(T), std::move(typeName), [] { return std::make_unique<T>(); }, std::move(any));
}

template <class T>
void AssetStore::RegisterIfDeclared() {
  if constexpr (requires { T::kAssetType; }) {
    if (!IsRegistered(typeid(T))) RegisterDataType<T>(std::string(T::kAssetType));
  }
}

template <class T>
std::vector<T*> AssetStore::LoadAll(std::string_view folder) {
  static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
  RegisterIfDeclared<T>();
  std::vector<T*> out;
  for (DataAsset* a : LoadAllOf(typeid(T), folder)) out.push_back(static_cast<T*>(a));
  return out;
}

template <class T>
T* AssetStore::Load(std::string_view path, std::string* whyNot) {
  static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
  RegisterIfDeclared<T>();
  return static_cast<T*>(LoadOf(typeid(T), path, whyNot));
}

template <class T>
std::unique_ptr<T> AssetStore::ReadDataText(std::string_view text, std::string* whyNot) {
  static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
  RegisterIfDeclared<T>();
  return std::unique_ptr<T>(static_cast<T*>(ReadDataOf(typeid(T), text, whyNot).release()));
}

}  // namespace engine
