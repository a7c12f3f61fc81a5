// The inputs the fuzzers once failed on, kept in fuzz/regressions/<target>/ and replayed here
// through the same code as the fuzz targets, without libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "fuzz/fuzz_inputs.h"

namespace tv {
namespace {

const std::map<std::string, std::function<void(const std::string&)>> kTargets = {
    {"fuzz_settings", fuzz::RunSettings},
    {"fuzz_header_reader", fuzz::RunHeaderReader},
    {"fuzz_header_fields", fuzz::RunHeaderFields},
    {"fuzz_marker_table", fuzz::RunMarkerTable},
    {"fuzz_bottle_log", fuzz::RunBottleLog},
    {"fuzz_event_row", fuzz::RunEventRow},
    {"fuzz_date_text", fuzz::RunDateText},
    {"fuzz_sample_log_files", fuzz::RunSampleLogFiles},
    {"fuzz_pending_list", fuzz::RunPendingList},
    {"fuzz_manifest", fuzz::RunManifest},
    {"fuzz_archive_listing", fuzz::RunArchiveListing},
};

TEST(FuzzRegressions, EveryKeptInputRunsThrough) {
  const std::filesystem::path root =
      std::filesystem::path(TIDEVAULT_FIXTURES) / ".." / ".." / "fuzz" / "regressions";
  // A folder that is not found would replay nothing and pass.
  ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
  int replayed = 0;
  for (const auto& folder : std::filesystem::directory_iterator(root)) {
    const std::string target = folder.path().filename().string();
    auto run = kTargets.find(target);
    ASSERT_NE(run, kTargets.end()) << "no fuzz target " << target;
    for (const auto& input : std::filesystem::directory_iterator(folder.path())) {
      SCOPED_TRACE(target + "/" + input.path().filename().string());
      run->second(test::ReadFileBytes(input.path().string()));
      ++replayed;
    }
  }
  // Every target's seeds run through as well, so that the code path stays in the suite even
  // before a target has a regression of its own.
  for (const auto& [target, run] : kTargets) run("");
  std::printf("fuzz regressions: %d inputs replayed\n", replayed);
}

}  // namespace
}  // namespace tv
