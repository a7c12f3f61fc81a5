// A target that fills up part of the way through the copy of the cast's archive: the host's own
// limit on a file's size (as a full flash drive would) stops the write midway.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <random>
#include <thread>

#include "cast_deck.h"
#include "castfiles/archiver.h"
#include "castfiles/verified_archive.h"
#include "platform/piece_copy.h"

namespace tv {
namespace {

// Lowers the largest file this process may write while it lives (SIGXFSZ ignored, so that the
// write fails with EFBIG as a full disk fails with ENOSPC).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    lower.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

std::unique_ptr<VerifiedArchive> RunArchive(test::CastDeck& deck, const std::string& archive,
                                            std::shared_ptr<CastSources> sources) {
  auto job = std::make_unique<VerifiedArchive>(
      deck.host, ArchiveRequestFor("Flash drive zip", kNormalBackupArchiver, archive, sources));
  job->Start();
  // A bound only against a hang: a slow machine merely takes longer.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (!job->Poll() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return job;
}

TEST(ArchiveCopy, ATargetThatFillsUpMidwayFailsAloneAndKeepsNothing) {
  test::CastDeck deck;
  test::PutCast(deck.dir, "d/1711SR", "1711001", test::DeckFixtures(), {".hdr", ".bl"});
  // Bytes that do not compress: the archive is several pieces of the copy long.
  std::mt19937 random(1711001);
  std::string hex(3 * PieceCopy::kPiece, '\0');
  for (char& c : hex) c = static_cast<char>(random());
  deck.dir.Write("d/1711SR/1711001.hex", hex);
  deck.dir.Write("c/TEMP/readme.txt", "keeps the directory\r\n");
  deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
  auto sources =
      std::make_shared<CastSources>(CastSources::Match(deck.files, {"D:\\1711SR\\1711001.*"}));
  ASSERT_TRUE(RunArchive(deck, "C:\\TEMP\\1711001.zip", sources)->Verified());

  std::unique_ptr<VerifiedArchive> copy;
  {
    FileSizeLimit full(PieceCopy::kPiece + PieceCopy::kPiece / 2);
    copy = RunArchive(deck, "K:\\1711SR\\1711001.zip", sources);
  }

  EXPECT_FALSE(copy->Verified());
  EXPECT_EQ(copy->Failure(),
            "Cant copy C:\\TEMP\\1711001.zip to K:\\1711SR\\~1711001.zip.tvpart (stopped after " +
                std::to_string(PieceCopy::kPiece) + " bytes) (File too large)");
  EXPECT_EQ(copy->Progress().written, PieceCopy::kPiece);
  EXPECT_FALSE(deck.dir.Exists("k/1711SR/1711001.zip"));
  EXPECT_FALSE(deck.dir.Exists("k/1711SR/~1711001.zip.tvpart"));
  // The verified archive it was copied from is untouched.
  EXPECT_TRUE(deck.dir.Exists("c/TEMP/1711001.zip"));
}

}  // namespace
}  // namespace tv
