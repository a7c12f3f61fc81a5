#include "app/cast_number.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tv {
namespace {

// One row a cast number as it stands, one column a rule: the rules differ on purpose, and a
// change to one of them shows here beside the others.
struct CastNumberCase {
  std::string cast;
  std::string widened, forCfg, afterAutomaticRun, afterZipBackup, afterBatchStep;

  friend void PrintTo(const CastNumberCase& c, std::ostream* out) { *out << '"' << c.cast << '"'; }
};

class CastNumberRulesTest : public ::testing::TestWithParam<CastNumberCase> {};

TEST_P(CastNumberRulesTest, EachRuleGivesItsOwnForm) {
  const CastNumberCase& c = GetParam();
  EXPECT_EQ(WidenedCastNumber(c.cast), c.widened);
  EXPECT_EQ(CastNumberForCfg(c.cast), c.forCfg);
  EXPECT_EQ(CastNumberAfterAutomaticRun(c.cast), c.afterAutomaticRun);
  EXPECT_EQ(CastNumberAfterZipBackup(c.cast), c.afterZipBackup);
  EXPECT_EQ(CastNumberAfterBatchStep(c.cast), c.afterBatchStep);
}

INSTANTIATE_TEST_SUITE_P(
    Casts, CastNumberRulesTest,
    ::testing::Values(
        // cast, widened, for cfg, after automatic run, after Zip Backup, after a batch step
        CastNumberCase{"001", "001", "001", "02", "02", "2"},
        CastNumberCase{"1", "001", "01", "02", "02", "2"},
        CastNumberCase{"08", "008", "008", "09", "09", "9"},
        // Into two digits: the automatic run keeps the number-to-text conversion's blank.
        CastNumberCase{"009", "009", "009", " 10", "10", "10"},
        CastNumberCase{"12", "012", "012", " 13", "13", "13"},
        CastNumberCase{"099", "099", "099", " 100", "100", "100"},
        CastNumberCase{"999", "999", "999", " 1000", "1000", "1000"},
        // A cast chosen by its file (1711012B.hex): the letter is dropped by the step on.
        CastNumberCase{"012B", "012B", "012B", " 13", "13", "13"},
        // What an automatic run past cast 9 leaves in the settings file.
        CastNumberCase{" 10", " 10", " 10", " 11", "11", "11"},
        // No number at all counts as 0.
        CastNumberCase{"", "000", "0", "01", "01", "1"},
        CastNumberCase{"abc", "abc", "abc", "01", "01", "1"}));

}  // namespace
}  // namespace tv
