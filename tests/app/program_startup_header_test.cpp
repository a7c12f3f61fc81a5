// Start-up reads the cast's header and ends on one that does not match the cast.
#include "startup_fixture.h"

namespace tv {
namespace {

using namespace startup_test;

// The header's first 151 non-empty lines and its later "*" lines are read; slot 0 is never
// examined.
TEST_F(StartUp, HeaderMismatchEndsTheProgramInEitherMode) {
  const std::string good = "** Station: 093.3 026.7\r\n";
  const std::string bad = "** Cast: 5.1\r\n";
  std::string filler;
  for (int i = 0; i < 149; ++i) filler += "* line " + std::to_string(i) + "\r\n\r\n   \r\n";
  struct Case {
    const char* name;
    std::string header;
    bool mismatch;
  };
  for (const Case& c :
       {Case{"bad cast", good + bad, true}, Case{"bad cast in the first line", bad + good, false},
        Case{"bad cast as line 151", good + filler + bad, true},
        // A "*" line counts wherever it stands, up to the header's end.
        Case{"bad cast as line 152", good + filler + good + bad, true},
        Case{"bad cast after the end", good + filler + good + "*END*\r\n" + bad, false},
        Case{"only empty lines", "\r\n  \r\n\r\n", false}}) {
    for (const char* mode : {"AUTO", "MANUAL"}) {
      Ship local;
      local.Settings("001", mode);
      PutCast(local.dir, "d/1711SR", "1711001", SampleCast(), {".hex"});
      local.dir.Write("d/1711SR/1711001.hdr", c.header);
      Program run(local.host);

      run.Load();

      SCOPED_TRACE(std::string(c.name) + " " + mode);
      EXPECT_TRUE(local.dialogs.Problems().empty());
      EXPECT_EQ(run.Ended(), c.mismatch);
      if (c.mismatch) {
        EXPECT_EQ(run.ExitStatus(), kExitHeaderMismatch);
        ASSERT_EQ(local.dialogs.messages.size(), 2u);
        EXPECT_EQ(local.dialogs.Texts()[0],
                  "Hdr Cast = 5.1, please correct and rerun Tidevault...");
        const MessageRequest& box = local.dialogs.messages[1];
        EXPECT_EQ(box.text,
                  "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...");
        EXPECT_EQ(box.title, "Hdr Typo, edit & rerun!");
        EXPECT_TRUE(box.critical);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        EXPECT_FALSE(local.dir.Exists("c/TEMP/1711001.zip"));
      }
    }
  }
}

}  // namespace
}  // namespace tv
