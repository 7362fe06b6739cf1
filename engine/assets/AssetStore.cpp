/*
 * Finds JSON data files under a root folder, turns them into typed assets on demand, and builds
 * registered object templates once per App. The first lookup indexes the folder, parsing every
 * file but filling no asset; LoadEntry then runs the type's loader the first time an entry is
 * wanted and keeps the result. Loaders may ask the store for other assets, so loads nest, and
 * entry states catch cycles. Types, entries and template builders sit in one process-wide
 * StoreState, while built templates sit in the App's TemplateShelf. Version and epoch numbers tell
 * a shelf when its copies are stale.
 */
#include "engine/assets/AssetStore.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/assets/AssetFields.h"
#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"
#include "engine/scene/App.h"
#include "engine/storage/FileIO.h"

namespace engine {

namespace {

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<DataAsset>()> make;
  std::function<void(const nlohmann::json&, DataAsset&)> load;
};

// An entry goes from Indexed through Loading to Loaded or Failed and never back. A failed file is
// tried again only after ResetForTests drops the index.
enum class EntryState { Indexed, Loading, Loaded, Failed };

struct Entry {
  std::filesystem::path file;
  std::string typeName;  // empty when the file could not be indexed
  nlohmann::json data;   // kept until loaded
  EntryState state = EntryState::Indexed;
  std::unique_ptr<DataAsset> asset;
};

struct TemplateEntry {
  AssetStore::TemplateBuilder builder;
  // Compared with Built::version, so a shelf that RegisterTemplate did not reach still notices
  // that the builder was replaced.
  uint64_t version = 0;
};

struct StoreState {
  std::filesystem::path rootOverride;
  std::unordered_map<std::type_index, TypeInfo> types;
  bool indexed = false;
  std::map<std::string, Entry, std::less<>> entries;  // by path, which gives LoadAll its order
  std::map<std::string, TemplateEntry, std::less<>> templates;
  uint64_t nextVersion = 1;
  uint64_t epoch = 1;  // bumped by ResetForTests
};

// Never destroyed: data assets are engine objects and must not outlive the object registry.
StoreState& State() {
  static StoreState* state = new StoreState;
  return *state;
}

// Built templates belong to the App that built them and go with it.
class TemplateShelf : public EngineSystem {
 public:
  struct Built {
    std::unique_ptr<Scene> scene;
    SceneObject* root = nullptr;
    uint64_t version = 0;
  };
  uint64_t epoch = 0;
  std::map<std::string, Built, std::less<>> built;
  // Paths whose builder is running now; a load of one of these would recurse without end.
  std::set<std::string, std::less<>> building;
};

std::string LastPart(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Demangled(const std::type_index& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The demangler allocates its result with malloc, hence the free below, which also accepts the
  // null of a failed call. On failure the raw type name is used.
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

bool InFolder(std::string_view path, std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  if (folder.empty()) return true;
  // The character after the prefix must be a slash: folder "land" takes "land/tier_1" but not
  // "landscape/tier_1". The size test comes first so that the index stays inside the path.
  return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  // Linux keeps a link to the running executable here. If it cannot be read, the empty path makes
  // Root fall back to the source assets folder.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// {"type": "<name>", "data": {...}} into its two parts.
bool SplitDataFile(std::string_view bytes, std::string& typeName, nlohmann::json& data, std::string& problem) {
  nlohmann::json doc;
  if (!ParseJson(bytes, doc, problem)) return false;
  problem.clear();
  if (!doc.is_object()) {
    problem = "the file must hold one object {\"type\": ..., \"data\": {...}}";
    return false;
  }
  auto type = doc.find("type");
  if (type == doc.end() || !type->is_string() || type->get<std::string>().empty()) {
    problem = "no \"type\" string naming its data type";
    return false;
  }
  auto found = doc.find("data");
  if (found == doc.end() || !found->is_object()) {
    problem = "no \"data\" object holding its fields";
    return false;
  }
  // Both outputs are written only after every check has passed, so a failure leaves them as the
  // caller had them.
  typeName = type->get<std::string>();
  data = std::move(*found);
  return true;
}

// Runs a type's loader on `data`; "" when it took it, else what is wrong.
std::string RunLoader(const TypeInfo& info, const nlohmann::json& data, DataAsset& asset, const std::string& file) {
  // Fields read now name this file; a referenced asset loaded meanwhile names its own.
  detail::ReadTrail trail{file, {}};
  // After the swap `trail` holds the outer load's file and keys. Restore swaps them back on every
  // way out, a throw included, so the outer loader goes on with its own position.
  std::swap(trail, detail::CurrentTrail());
  struct Restore {
    detail::ReadTrail& saved;
    ~Restore() { std::swap(saved, detail::CurrentTrail()); }
  } restore{trail};
  try {
    info.load(data, asset);
  } catch (const AssetFieldError& err) {
    return err.what();
  } catch (const nlohmann::json::exception& err) {
    // This handler must stand before the std::exception one, its base class, or the library's tag
    // would stay in the message.
    return JsonErrorText(err);
  } catch (const std::exception& err) {
    return err.what();
  }
  return {};
}

void IndexFile(StoreState& s, const std::filesystem::path& root, const std::filesystem::path& file) {
  // The key is the path below the root without its extension, with forward slashes on every
  // platform: "<root>/land/tier_1.json" becomes "land/tier_1".
  std::string path = file.lexically_relative(root).replace_extension().generic_string();
  Entry entry;
  entry.file = file;
  // Failed until the file has been read and split, so both early exits store a failed entry.
  // Keeping it lets LoadOf answer "could not be loaded" instead of "no data asset at" that path.
  entry.state = EntryState::Failed;
  auto fail = [&](const std::string& problem) {
    Log::Errorf("Data asset '{}' is not loaded: {}", file.string(), problem);
    s.entries[path] = std::move(entry);
  };
  ReadResult read = ReadFile(file);
  if (!read) return fail(read.error);
  std::string problem;
  if (!SplitDataFile(read.bytes, entry.typeName, entry.data, problem)) {
    // Without a type name the entry is passed over by LoadAllOf, while LoadOf skips its type
    // mismatch check and reports the failure for whichever type was asked.
    entry.typeName.clear();
    return fail(problem);
  }
  entry.state = EntryState::Indexed;
  s.entries[path] = std::move(entry);
}

void EnsureIndexed(StoreState& s) {
  if (s.indexed) return;
  // Set before the scan, so a missing folder is logged once and not at each lookup. Files added
  // later stay unseen until ResetForTests.
  s.indexed = true;
  std::filesystem::path root = AssetStore::Root();
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    Log::Errorf("The assets folder '{}' does not exist; no data assets are loaded", root.string());
    return;
  }
  std::vector<std::filesystem::path> files;
  auto options = std::filesystem::directory_options::skip_permission_denied;
  for (auto it = std::filesystem::recursive_directory_iterator(root, options, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (p.filename().string().starts_with('.')) {
      // Hidden files and folders (editor and write leftovers) are not assets.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec) && p.extension() == ".json") files.push_back(p);
  }
  // An error ends the walk early, but the files found before it are still indexed below.
  if (ec) Log::Errorf("Could not list the assets folder '{}': {}", root.string(), ec.message());
  for (const auto& f : files) IndexFile(s, root, f);
}

// FailedNow means LoadEntry has just logged the reason; FailedEarlier and Cycle log nothing there.
// LoadOf needs the difference to avoid a second log line.
enum class LoadOutcome { Loaded, FailedNow, FailedEarlier, Cycle };

}  // namespace

struct AssetStore::Internal {
  // Loads an indexed entry of a known type; a load that fails now is logged here, once.
  static LoadOutcome LoadEntry(const std::string& path, Entry& e, const TypeInfo& info);
};

LoadOutcome AssetStore::Internal::LoadEntry(const std::string& path, Entry& e, const TypeInfo& info) {
  switch (e.state) {
    case EntryState::Loaded:
      return LoadOutcome::Loaded;
    case EntryState::Failed:
      return LoadOutcome::FailedEarlier;
    case EntryState::Loading:
      return LoadOutcome::Cycle;
    case EntryState::Indexed:
      break;
  }
  // Must be set before the loader runs. If A refers to B and B back to A, the inner request finds
  // A in Loading and gets Cycle. With the field readers, B then fails on that field, and A fails
  // on its field naming B.
  e.state = EntryState::Loading;
  std::unique_ptr<DataAsset> asset = info.make();
  // Named before loading, so the loader can already read the asset's path and name.
  NameAsset(*asset, path);
  const std::string problem = RunLoader(info, e.data, *asset, e.file.string());
  if (!problem.empty()) {
    e.state = EntryState::Failed;
    // A loader's own message may quote the file at length.
    Log::Errorf("Data asset '{}' ({}) is not loaded: {}", e.file.string(), info.name, ShortForLog(problem, 400));
    // The half-filled asset is destroyed here; e.asset is set only after a loader succeeds.
    return LoadOutcome::FailedNow;
  }
  e.asset = std::move(asset);
  e.data = nlohmann::json();
  e.state = EntryState::Loaded;
  return LoadOutcome::Loaded;
}

namespace {

TemplateShelf& Shelf() {
  TemplateShelf& shelf = App::Current().System<TemplateShelf>();
  StoreState& s = State();
  // ResetForTests clears only the current App's shelf. One belonging to another App keeps its old
  // epoch and is emptied here at its next use.
  if (shelf.epoch != s.epoch) {
    shelf.built.clear();
    shelf.epoch = s.epoch;
  }
  return shelf;
}

}  // namespace

// --- templates ------------------------------------------------------------------

void AssetStore::RegisterTemplate(std::string path, TemplateBuilder builder) {
  StoreState& s = State();
  // Drops the built scene at once, so a root handed out earlier for this path must not be used
  // afterwards. This has to come before the path is moved into the map.
  if (App::HasCurrent())
    if (TemplateShelf* shelf = App::Current().FindSystem<TemplateShelf>()) shelf->built.erase(path);
  s.templates[std::move(path)] = TemplateEntry{std::move(builder), s.nextVersion++};
}

bool AssetStore::HasTemplate(std::string_view path) {
  const StoreState& s = State();
  return s.templates.find(path) != s.templates.end();
}

// Builds a template at its first request in an App, then returns the same root until the builder
// is replaced or the store is reset. The shelf owns the object through its scene; callers get null
// on failure.
SceneObject* AssetStore::LoadTemplate(std::string_view path) {
  StoreState& s = State();
  auto it = s.templates.find(path);
  if (it == s.templates.end()) {
    Log::Errorf("No template is registered at '{}'", ShortForLog(path));
    return nullptr;
  }
  if (!App::HasCurrent()) {
    Log::Errorf("Template '{}' cannot be built: no App is running", path);
    return nullptr;
  }
  TemplateShelf& shelf = Shelf();
  const uint64_t version = it->second.version;
  if (auto b = shelf.built.find(path); b != shelf.built.end()) {
    // The versions differ when, for example, a builder registers its own path again while running:
    // the finished build is stored under the old version and is rebuilt at the next load.
    if (b->second.version == version) return b->second.root;
    shelf.built.erase(b);
  }
  // Also catches longer loops: A's builder loads B, whose builder loads A again, and that inner
  // load returns null.
  if (shelf.building.count(path)) {
    Log::Errorf("Template '{}' cannot be built: its builder loads it again", path);
    return nullptr;
  }
  // A copy: the builder may register templates itself.
  TemplateBuilder builder = it->second.builder;
  std::string key(path);
  TemplateShelf::Built built;
  built.scene = World::Current().CreateTemplateScene("Template " + key);
  built.root = &SceneObject::Create(LastPart(path), built.scene.get());
  built.version = version;
  shelf.building.insert(key);
  // Clears the mark on every way out. A failed build is not kept, so the next load runs the
  // builder again.
  struct Done {
    TemplateShelf& shelf;
    const std::string& key;
    ~Done() { shelf.building.erase(key); }
  } done{shelf, key};
  // A template registered with an empty builder is still valid and gives a bare root object.
  if (builder) {
    try {
      builder(*built.root);
    } catch (const std::exception& e) {
      // A template read from a broken file: its builder says why in one line.
      Log::Errorf("Template '{}' cannot be built: {}", ShortForLog(path), e.what());
      return nullptr;
    }
  }
  SceneObject* root = built.root;
  shelf.built[key] = std::move(built);
  return root;
}

// --- data assets ----------------------------------------------------------------

void AssetStore::RegisterType(std::type_index type, std::string name, Factory make, AnyLoader load) {
  StoreState& s = State();
  // Files name their type by this text, so two types may not share it; the first one registered
  // keeps it. Registering the same type again replaces its factory and loader.
  for (const auto& [other, info] : s.types)
    if (info.name == name && other != type) {
      Log::Errorf("Data asset type name '{}' is taken by {}; {} is not registered", name, Demangled(other),
                  Demangled(type));
      return;
    }
  s.types[type] = TypeInfo{std::move(name), std::move(make), std::move(load)};
}

bool AssetStore::IsRegistered(std::type_index type) { return State().types.count(type) > 0; }

std::vector<DataAsset*> AssetStore::LoadAllOf(std::type_index type, std::string_view folder) {
  StoreState& s = State();
  auto t = s.types.find(type);
  if (t == s.types.end()) {
    Log::Errorf("Data asset type {} is not registered with the asset store", Demangled(type));
    return {};
  }
  EnsureIndexed(s);
  const TypeInfo& info = t->second;
  std::vector<DataAsset*> out;
  for (auto& [path, entry] : s.entries) {
    if (entry.typeName != info.name || !InFolder(path, folder)) continue;
    // Assets that fail, or that are being loaded further up the call chain, are left out, so the
    // list may be shorter than the folder. Nested loads change entries in place and insert none,
    // which keeps this iteration valid.
    if (Internal::LoadEntry(path, entry, info) == LoadOutcome::Loaded) out.push_back(entry.asset.get());
  }
  return out;
}

DataAsset* AssetStore::LoadOf(std::type_index type, std::string_view path, std::string* whyNot) {
  StoreState& s = State();
  std::string problem;
  auto t = s.types.find(type);
  DataAsset* found = nullptr;
  bool alreadyLogged = false;
  if (t == s.types.end()) {
    problem = "data asset type " + Demangled(type) + " is not registered with the asset store";
  } else {
    EnsureIndexed(s);
    const TypeInfo& info = t->second;
    auto e = s.entries.find(path);
    if (e == s.entries.end()) {
      problem = "no data asset at '" + ShortForLog(path) + "' under '" + Root().string() + "'";
    } else if (!e->second.typeName.empty() && e->second.typeName != info.name) {
      problem = "'" + std::string(path) + "' is a " + ShortForLog(e->second.typeName) + ", not a " + info.name;
    } else {
      switch (Internal::LoadEntry(e->first, e->second, info)) {
        case LoadOutcome::Loaded:
          found = e->second.asset.get();
          break;
        case LoadOutcome::FailedNow:
          // LoadEntry has logged the detailed reason, so the general line at the end is held back.
          // A request for an entry that failed earlier does log that line again.
          alreadyLogged = true;
          [[fallthrough]];
        case LoadOutcome::FailedEarlier:
          problem = "the " + info.name + " at '" + std::string(path) + "' could not be loaded";
          break;
        case LoadOutcome::Cycle:
          problem = "the " + info.name + " at '" + std::string(path) + "' is part of a reference cycle";
          break;
      }
    }
  }
  // whyNot is written only on failure, and then takes the place of the final log line. The field
  // readers pass it to turn the problem into an error on the referring field.
  if (found) return found;
  if (whyNot)
    *whyNot = problem;
  else if (!alreadyLogged)
    Log::Errorf("Data asset not loaded: {}", problem);
  return nullptr;
}

// Reads one asset from text in the same form as a data file, without indexing or keeping it. Each
// call makes a new object that the caller owns, and its path and name are not set here. A failure
// returns null and is told only through whyNot.
std::unique_ptr<DataAsset> AssetStore::ReadDataOf(std::type_index type, std::string_view text, std::string* whyNot) {
  StoreState& s = State();
  std::string problem;
  auto t = s.types.find(type);
  std::unique_ptr<DataAsset> asset;
  std::string typeName;
  nlohmann::json data;
  if (t == s.types.end()) {
    problem = "data asset type " + Demangled(type) + " is not registered with the asset store";
  } else if (SplitDataFile(text, typeName, data, problem)) {
    if (typeName != t->second.name) {
      problem = "the text is a " + ShortForLog(typeName) + ", not a " + t->second.name;
    } else {
      asset = t->second.make();
      problem = RunLoader(t->second, data, *asset, "");
      if (!problem.empty()) asset.reset();
    }
  }
  if (!asset && whyNot) *whyNot = ShortForLog(problem, 400);
  return asset;
}

std::string AssetStore::TypeName(std::type_index type) { return Demangled(type); }

void AssetStore::NameAsset(DataAsset& asset, const std::string& path) {
  asset.path_ = path;
  // Path "land/tier_1" gives the name "tier_1".
  asset.SetName(LastPart(path));
}

// --- location and reset -----------------------------------------------------------

void AssetStore::SetRoot(const std::filesystem::path& folder) {
  // Made absolute now, so a later change of working directory does not move it. An empty folder
  // brings back the default search. An index already made is kept, so a new root counts only
  // before the first lookup or after ResetForTests.
  State().rootOverride = folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal();
}

// The override wins, then an "assets" folder beside the program, then the source folder fixed at
// build time.
std::filesystem::path AssetStore::Root() {
  const StoreState& s = State();
  if (!s.rootOverride.empty()) return s.rootOverride;
  std::error_code ec;
  std::filesystem::path program = ProgramFolder();
  if (!program.empty() && std::filesystem::is_directory(program / "assets", ec)) return program / "assets";
  return ISLEHAUL_SOURCE_ASSETS_DIR;
}

void AssetStore::ResetForTests() {
  StoreState& s = State();
  // Destroys the loaded assets, so plain pointers to them end here. Registered types, template
  // builders and the root override stay.
  s.entries.clear();
  s.indexed = false;
  ++s.epoch;
  if (App::HasCurrent())
    if (TemplateShelf* shelf = App::Current().FindSystem<TemplateShelf>()) {
      shelf->built.clear();
      // Brought up to the new epoch here, so the next Shelf call does not clear it a second time.
      shelf->epoch = s.epoch;
    }
}

}  // namespace engine
