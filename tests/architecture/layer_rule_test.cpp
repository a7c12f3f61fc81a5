// The layer rule: a folder of src/ includes only its own headers and those of the layers below
// it. A new include that runs upwards (castfiles reaching into app/, say) fails here, with the
// file and line named, before it can tie the layers into a knot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each layer and the layers it may include from (itself always). docs/ARCHITECTURE.md draws the
// same map.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
  static const std::map<std::string, std::set<std::string>> allowed{
      {"platform", {}},
      {"text", {"platform"}},
      {"header", {"text", "platform"}},
      {"castfiles", {"header", "text", "platform"}},
      {"samplelog", {"header", "text", "platform"}},
      {"app", {"castfiles", "samplelog", "header", "text", "platform"}},
      {"term", {"app", "castfiles", "samplelog", "header", "text", "platform"}},
      {"gui", {"app", "castfiles", "samplelog", "header", "text", "platform"}},
      {"win", {"app", "castfiles", "samplelog", "header", "text", "platform"}},
  };
  return allowed;
}

struct Include {
  std::string file;
  int line;
  std::string layer;  // the folder the included header lives in
};

std::vector<Include> ProjectIncludes(const fs::path& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s+"([a-z_]+)/[^"]+")");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch match;
      if (std::regex_search(text, match, kInclude)) {
        found.push_back({entry.path().lexically_relative(folder.parent_path()).generic_string(),
                         number, match[1]});
      }
    }
  }
  return found;
}

const fs::path kSources = fs::path(TIDEVAULT_SOURCE_DIR) / "src";

TEST(LayerRule, EveryFolderOfTheSourcesIsALayerOfTheMap) {
  for (const auto& entry : fs::directory_iterator(kSources)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(AllowedIncludes().count(name))
        << "src/" << name << " is not in the layer map: add it here and to docs/ARCHITECTURE.md";
  }
}

TEST(LayerRule, NoIncludeRunsAgainstTheLayers) {
  int checked = 0;
  for (const auto& [layer, below] : AllowedIncludes()) {
    const fs::path folder = kSources / layer;
    if (!fs::is_directory(folder)) continue;
    for (const Include& include : ProjectIncludes(folder)) {
      ++checked;
      EXPECT_TRUE(include.layer == layer || below.count(include.layer))
          << include.file << ":" << include.line << " includes from " << include.layer
          << "/, which " << layer << "/ may not use";
    }
  }
  // The scan found the sources: a wrong path would let every layer pass.
  EXPECT_GT(checked, 100);
}

// The rule itself, on a small tree: an upward include is caught and a downward one is not.
TEST(LayerRule, AnUpwardIncludeIsCaught) {
  const fs::path root = fs::temp_directory_path() / "tidevault-layer-rule";
  fs::remove_all(root);
  fs::create_directories(root / "src" / "castfiles");
  std::ofstream(root / "src" / "castfiles" / "a.cpp")
      << "#include \"platform/host.h\"\n#include \"app/program.h\"\n";
  const auto includes = ProjectIncludes(root / "src" / "castfiles");
  fs::remove_all(root);
  ASSERT_EQ(includes.size(), 2u);
  const auto& below = AllowedIncludes().at("castfiles");
  EXPECT_TRUE(below.count(includes[0].layer));
  EXPECT_FALSE(below.count(includes[1].layer));
  EXPECT_EQ(includes[1].line, 2);
  EXPECT_EQ(includes[1].file, "castfiles/a.cpp");
}

}  // namespace
