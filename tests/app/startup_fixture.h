#pragma once

// What the start-up tests share: a ship, the program on it, and the cast they back up.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/captions.h"
#include "app/program.h"
#include "support/ship.h"

namespace tv::startup_test {

using namespace std::chrono_literals;
using test::ListArchive;
using test::PutCast;
using test::SampleCast;
using test::Ship;
using Strings = std::vector<std::string>;

inline const Strings kCast001 = {"1711001.bl",  "1711001.hdr", "1711001.hex",
                                 "1711001.mrk", "1711001.nav", "1711001.xmlcon"};

// The notice line of the target with this label.
inline const TargetResult* Target(const PostItWindow& notice, const std::string& label) {
  for (const auto& cast : notice.Casts)
    for (const auto& target : cast.targets)
      if (target.label == label) return &target;
  return nullptr;
}

class StartUp : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(ship.dialogs.Problems().empty()); }

  // Runs start-up; the archives it made are verified before it returns.
  void Load() { program.Load(); }

  Ship ship;
  Program program{ship.host};
};

}  // namespace tv::startup_test
