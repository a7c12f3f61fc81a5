// Writes a synthetic cruise in the deck unit's formats, with its own drive map and settings:
//   tidevault-gen-cruise --out DIR [--casts N] [--raw-mb S] [--first-cast K] [--seed X]
//                        [--bottles B] [--header-lines L] [--no-markers] [--bottle-summary]
//                        [--manual]
// The program archives with the 7za on the PATH. Run it on the cruise with:
//   . DIR/drives.env; export TIDEVAULT_DRIVES; tidevault-term
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "generator/cruise_layout.h"

namespace {

int Usage() {
  std::cerr << "usage: tidevault-gen-cruise --out DIR [--casts N] [--raw-mb S] [--first-cast K]"
               " [--seed X] [--bottles B] [--header-lines L] [--no-markers] [--bottle-summary]"
               " [--manual]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bench::CruiseRecipe cruise;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--no-markers") {
      cruise.markers = false;
    } else if (arg == "--bottle-summary") {
      cruise.bottleSummary = true;
    } else if (arg == "--manual") {
      cruise.automatic = false;
    } else if ((v = value()) == nullptr) {
      return Usage();
    } else if (arg == "--out") {
      cruise.root = v;
    } else if (arg == "--casts") {
      cruise.casts = std::atoi(v);
    } else if (arg == "--raw-mb") {
      cruise.rawMegabytes = std::atof(v);
    } else if (arg == "--first-cast") {
      cruise.firstCast = std::atoi(v);
    } else if (arg == "--seed") {
      cruise.seed = std::strtoull(v, nullptr, 10);
    } else if (arg == "--bottles") {
      cruise.bottles = std::atoi(v);
    } else if (arg == "--header-lines") {
      cruise.headerLines = std::atoi(v);
    } else {
      return Usage();
    }
  }
  if (cruise.root.empty() || cruise.casts < 1 || cruise.bottles < 1 || cruise.bottles > 24 ||
      cruise.firstCast < 1 || cruise.firstCast + cruise.casts > 1000) {
    return Usage();
  }
  cruise.root = std::filesystem::absolute(cruise.root).lexically_normal().string();
  if (!cruise.root.empty() && cruise.root.back() == '/') cruise.root.pop_back();
  if (!bench::WriteCruise(cruise)) return 1;
  std::cout << "TIDEVAULT_DRIVES=" << bench::DriveMapOf(cruise.root) << "\n";
  return 0;
}
