/*
 * Checks that PathComponents splits on either slash, drops empty and "." parts, and lets ".."
 * remove the part before it, never climbing above the root when rooted.
 */
#include "platform/path_components.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Parts = std::vector<std::string>;

TEST(PathComponentsTest, ResolvesDotsWithoutClimbingAboveTheRoot) {
  struct Case {
    const char* rest;
    bool rooted;
    Parts parts;
  };
  // For example, in "\a\.\b\..\..\..\c", b and a are removed, the third ".." finds nothing and is
  // ignored, leaving c.
  for (const Case& c :
       {Case{"\\CODES\\2017\\1711\\", true, {"CODES", "2017", "1711"}},
        Case{"\\..\\..\\escape\\", true, {"escape"}}, Case{"\\a\\.\\b\\..\\..\\..\\c", true, {"c"}},
        Case{"a//b/", true, {"a", "b"}}, Case{"", true, {}},
        Case{"..\\..\\a\\..\\b", false, {"..", "..", "b"}}}) {
    EXPECT_EQ(PathComponents(c.rest, c.rooted), c.parts) << c.rest;
  }
}

}  // namespace
}  // namespace tv
