// The game's folders form a stack: each folder's CMake file names the folders it
// builds on, and a file may include only from its own folder and from those below
// it. A failure names the include that reaches upward (or sideways) and the folders
// its own folder may use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using FolderDeps = std::map<std::string, std::vector<std::string>>;

// Lines "folder: dep dep ..." as the game's CMake files declare them.
FolderDeps ReadDeclaredStack(const fs::path& file) {
  FolderDeps deps;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::vector<std::string>& below = deps[line.substr(0, colon)];
    std::istringstream rest(line.substr(colon + 1));
    for (std::string dep; rest >> dep;) below.push_back(dep);
  }
  return deps;
}

// Every folder `folder` builds on, directly or through the folders it names.
std::set<std::string> Below(const FolderDeps& deps, const std::string& folder) {
  std::set<std::string> seen;
  std::vector<std::string> open = {folder};
  while (!open.empty()) {
    const std::string f = open.back();
    open.pop_back();
    auto it = deps.find(f);
    if (it == deps.end()) continue;
    for (const std::string& d : it->second)
      if (seen.insert(d).second) open.push_back(d);
  }
  return seen;
}

std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "nothing" : out;
}

struct Include {
  std::string where;   // file:line
  std::string target;  // the included path, as written
};

// The folder of a file under game/, as the stack names it ("modes/bee/colony").
std::string FolderOf(const std::string& gamePath) {
  const fs::path p(gamePath);
  return p.parent_path().lexically_relative("game").generic_string();
}

// The first folder of a path that the stack declares, walking up from its own.
std::string DeclaredFolder(const FolderDeps& deps, std::string folder) {
  while (!folder.empty() && folder != "." && !deps.count(folder)) {
    const size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "" : folder.substr(0, slash);
  }
  return folder;
}

// Every problem with the includes of the files below `root`/game, one line each.
std::vector<std::string> UpwardIncludes(const fs::path& root, const FolderDeps& deps) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> problems;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root / "game"))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string rel = file.lexically_relative(root).generic_string();
    const std::string folder = DeclaredFolder(deps, FolderOf(rel));
    if (folder.empty()) {
      problems.push_back(rel + " lies in no folder the game's CMake files declare");
      continue;
    }
    const std::set<std::string> below = Below(deps, folder);
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      const std::string where = rel + ":" + std::to_string(number);
      if (target.rfind("scenes/", 0) == 0 || target.rfind("app/", 0) == 0) {
        problems.push_back(where + " includes " + target + ": the game sits below the scenes and the program");
        continue;
      }
      if (target.rfind("game/", 0) != 0) continue;
      const std::string to = DeclaredFolder(deps, FolderOf(target));
      if (to.empty()) {
        problems.push_back(where + " includes " + target + ", which lies in no declared folder");
      } else if (to != folder && !below.count(to)) {
        problems.push_back(where + " includes " + target + ": " + folder + " does not build on " + to +
                           " (it builds on " + Join(below) + ")");
      }
    }
  }
  return problems;
}

class IncludeStackTest : public testing::Test {
 protected:
  const fs::path root = fs::path(GAME_ASSETS_DIR).parent_path();
  const FolderDeps deps = ReadDeclaredStack(GAME_FOLDER_STACK_FILE);
};

TEST_F(IncludeStackTest, EveryIncludeOfTheGameGoesToItsOwnFolderOrOneBelow) {
  ASSERT_FALSE(deps.empty()) << "no declared folders in " << GAME_FOLDER_STACK_FILE;
  ASSERT_TRUE(fs::is_directory(root / "game")) << root;
  std::string all;
  for (const std::string& p : UpwardIncludes(root, deps)) all += p + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

TEST_F(IncludeStackTest, AFolderThatIncludesOneAboveItIsNamed) {
  // A scratch tree with one include that goes the wrong way.
  const fs::path scratch = fs::temp_directory_path() / ("include_stack_" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch / "game/low");
  fs::create_directories(scratch / "game/high");
  std::ofstream(scratch / "game/high/Top.h") << "#pragma once\n#include \"game/low/Base.h\"\n";
  std::ofstream(scratch / "game/low/Base.h") << "#pragma once\n#include <vector>\n\n#include \"game/high/Top.h\"\n";
  const FolderDeps stack = {{"low", {}}, {"high", {"low"}}};
  const std::vector<std::string> problems = UpwardIncludes(scratch, stack);
  fs::remove_all(scratch);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "game/low/Base.h:4 includes game/high/Top.h: low does not build on high (it builds on nothing)");
}

}  // namespace
