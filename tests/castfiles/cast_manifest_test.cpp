/*
 * Tests the sha256sum-style manifest of a cast's copies. ParseManifest turns lines into entries
 * and numbered problem messages. ReadManifest tells an absent file from an unreadable one and from
 * one it read. WriteCastManifest compares each copy in the CTD directory with its source before
 * writing. It writes the manifest beside the copies through a "~name.tvpart" file and leaves an
 * earlier manifest as it was when any copy does not match.
 */
#include "castfiles/cast_manifest.h"

#include <gtest/gtest.h>

#include <functional>

#include "cast_deck.h"
#include "support/run_program.h"

namespace tv {
namespace {

using test::CastDeck;
using test::DeckFixtures;
using test::PutCast;
using Strings = std::vector<std::string>;

// A well-formed digest of 64 lower-case hex digits, used only for its shape.
const std::string kDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// The deck's host-side directory that stands for Q:\CODES\2017\1711\CTD\.
const std::string kCtd = "q/CODES/2017/1711/CTD/";

TEST(ParseManifest, TakesSha256sumLinesAndNamesEveryOtherLine) {
  std::string upper = kDigest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Accepted lines have two blanks, or a blank and an asterisk, between the digest and the name,
  // in either digit case. Rejected lines have 63 digits, a non-hex digit, one blank, no name, a
  // path with either slash, a name already given in another case, or stray bytes. Problems count
  // lines from 1, the empty line included, though it raises none.
  const Manifest manifest = ParseManifest({
      kDigest + "  1711001.hex",         // as sha256sum writes it
      upper + " *1711001.nav",           // binary mode, upper-case digest
      "",                                // an empty line says nothing
      kDigest.substr(1) + "  short.bl",  // 63 digits
      "g" + kDigest.substr(1) + "  x.bl",
      kDigest + " 1711001.bl",  // one blank
      kDigest + "  ",           // no name
      kDigest + "  ../../etc/passwd",
      kDigest + "  sub\\1711001.hdr",
      kDigest + "  1711001.HEX",  // the same file again, as the program matches names
      "\x01\xff garbage",
  });
  ASSERT_EQ(manifest.entries.size(), 2u);
  EXPECT_EQ(manifest.entries[0].name, "1711001.hex");
  EXPECT_EQ(manifest.entries[1].name, "1711001.nav");
  // The upper-case digest is kept in lower case, so it equals kDigest.
  EXPECT_EQ(manifest.entries[1].sha256, kDigest);
  EXPECT_EQ(manifest.problems, (Strings{"line 4 is not a SHA-256 digest and a file name",
                                        "line 5 is not a SHA-256 digest and a file name",
                                        "line 6 is not a SHA-256 digest and a file name",
                                        "line 7 is not a SHA-256 digest and a file name",
                                        "line 8 names a path, not a file beside it",
                                        "line 9 names a path, not a file beside it",
                                        "line 10 names 1711001.HEX a second time",
                                        "line 11 is not a SHA-256 digest and a file name"}));
  // Find matches names whatever their case.
  EXPECT_NE(manifest.Find("1711001.HEX"), nullptr);
  EXPECT_EQ(manifest.Find("1711001.bl"), nullptr);
}

TEST(ReadManifest, TellsMissingFromUnreadableFromRead) {
  CastDeck deck;
  EXPECT_FALSE(ReadManifest(deck.files, "Q:\\CTD\\1711001.sha256").present);
  // The file is then read by a path in another case than on disk, and its CR before LF must raise
  // no problem.
  deck.dir.Write("q/CTD/1711001.sha256", kDigest + "  1711001.hex\r\n");  // edited on Windows
  const ManifestRead read = ReadManifest(deck.files, "Q:\\ctd\\1711001.SHA256");
  EXPECT_TRUE(read.present && read.read);
  ASSERT_EQ(read.manifest.entries.size(), 1u);
  EXPECT_TRUE(read.manifest.problems.empty());
}

TEST(WriteCastManifest, ListsTheCopiesAsNamedThereAndSha256sumAgrees) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl"});
  // The copies in CTD are laid down by hand, byte for byte from the sources, before the manifest
  // is written.
  deck.dir.Write(kCtd + "1711001.hex", deck.dir.Read("d/1711SR/1711001.hex"));
  // An earlier copy in upper case took the copy: sha256sum must find the name as it is.
  deck.dir.Write(kCtd + "1711001.HDR", deck.dir.Read("d/1711SR/1711001.hdr"));
  deck.dir.Write(kCtd + "1711001.bl", deck.dir.Read("d/1711SR/1711001.bl"));

  const TargetResult result =
      WriteCastManifest(deck.files, "D:\\1711SR\\", "Q:\\CODES\\2017\\1711\\CTD\\", "1711001",
                        {"1711001.hex", "1711001.hdr", "1711001.bl"});

  EXPECT_TRUE(result.ok) << result.detail;
  EXPECT_EQ(result.label, "Manifest");
  EXPECT_EQ(result.path, "Q:\\CODES\\2017\\1711\\CTD\\1711001.sha256");
  const std::string text = deck.dir.Read(kCtd + "1711001.sha256");
  const auto lf = text.find('\n');
  ASSERT_NE(lf, std::string::npos);
  // The first line is the 64-character digest, two blanks and the first listed name; lines end in
  // LF alone.
  EXPECT_EQ(text.substr(64, lf - 64), "  1711001.hex");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // The manifest names the copy as it is written in CTD, "1711001.HDR", not as the list of names
  // gives it.
  EXPECT_NE(text.find("  1711001.HDR\n"), std::string::npos);
  EXPECT_FALSE(deck.dir.Exists(kCtd + "~1711001.sha256.tvpart"));
  // Sha256sumCheck returns nothing when the check cannot run; when it runs, sha256sum itself must
  // accept the manifest in that directory.
  if (auto check = test::Sha256sumCheck(deck.dir / kCtd, "1711001.sha256")) {
    EXPECT_EQ(check->status, 0) << check->output;
    EXPECT_NE(check->output.find("1711001.HDR: OK"), std::string::npos) << check->output;
  }
}

TEST(WriteCastManifest, ACopyThatIsNotTheSourceGetsNoManifest) {
  struct Case {
    const char* name;
    std::function<void(CastDeck&)> spoil;
    std::string detail;
  };
  for (const Case& c :
       {Case{"a byte changed",
             [](CastDeck& deck) {
               std::string bytes = deck.dir.Read(kCtd + "1711001.hex");
               // Flipping the lowest bit of one middle byte keeps the size, so only a comparison
               // of the contents can catch it.
               bytes[bytes.size() / 2] ^= 1;
               deck.dir.Write(kCtd + "1711001.hex", bytes);
             },
             "Q:\\CODES\\2017\\1711\\CTD\\1711001.hex differs from D:\\1711SR\\1711001.hex"},
        Case{"the copy gone",
             [](CastDeck& deck) { std::filesystem::remove(deck.dir / (kCtd + "1711001.hex")); },
             "Cant read Q:\\CODES\\2017\\1711\\CTD\\1711001.hex"}}) {
    CastDeck deck;
    PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex"});
    deck.dir.Write(kCtd + "1711001.hex", deck.dir.Read("d/1711SR/1711001.hex"));
    // The earlier manifest must come through a failed check unchanged.
    deck.dir.Write(kCtd + "1711001.sha256", "the earlier manifest\n");
    c.spoil(deck);

    const TargetResult result = WriteCastManifest(
        deck.files, "D:\\1711SR\\", "Q:\\CODES\\2017\\1711\\CTD\\", "1711001", {"1711001.hex"});

    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.detail, c.detail) << c.name;
    EXPECT_EQ(deck.dir.Read(kCtd + "1711001.sha256"), "the earlier manifest\n") << c.name;
  }
}

}  // namespace
}  // namespace tv
