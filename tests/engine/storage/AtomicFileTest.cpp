/*
 * Checks file replacement that either leaves the whole new contents or keeps what was there, on
 * real files in a temporary directory. Failures are provoked through the file system itself: a
 * directory in the target's place, a file-size limit, a missing parent. Each failing write must
 * throw an error that names the target rather than the temporary, and where the directory exists
 * its listing shows that no temporary stayed behind.
 */
#include "engine/storage/AtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <system_error>

#include "support/TempDir.h"

using namespace Tamber::Engine;
using Tamber::Testing::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(AtomicFile, WritesAndReplacesWholeContentsLeavingNoTemporaries) {
  TempDir dir;
  // The length is given because construction from a plain C string would stop at the NUL.
  const std::string withNul("a\0b", 3);
  // Long contents come before shorter ones, so bytes left over from the previous write would show
  // up in the comparison.
  const std::string cases[] = {"first, and longer than what follows", "", withNul, std::string(100000, 'x'), "short"};
  for (const std::string& contents : cases) {
    AtomicFile::Write(dir / "File.save", contents);
    EXPECT_EQ(dir.Read("File.save"), contents);
    EXPECT_EQ(AtomicFile::Read(dir / "File.save"), contents);
    EXPECT_THAT(dir.Names(), ElementsAre("File.save"));
  }
}

TEST(AtomicFile, ReadingAMissingFileGivesNothing) {
  TempDir dir;
  EXPECT_EQ(AtomicFile::Read(dir / "Missing.save"), std::nullopt);
}

TEST(AtomicFile, ReadingSomethingUnreadableThrowsNamingThePath) {
  TempDir dir;
  // A directory exists but cannot be read as a file, so this must throw instead of looking like a
  // missing file.
  std::filesystem::create_directory(dir / "Folder.save");
  try {
    AtomicFile::Read(dir / "Folder.save");
    FAIL() << "expected a system_error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), HasSubstr((dir / "Folder.save").string()));
  }
}

// The temporary is created and written, then the rename fails: it must not be left behind.
TEST(AtomicFile, FailedRenameThrowsNamingTheTargetAndRemovesTheTemporary) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Busy.save");
  // The file inside lets the test see that the failed write left the directory's contents alone.
  dir.Write("Busy.save/inside", "kept");
  try {
    AtomicFile::Write(dir / "Busy.save", "new");
    FAIL() << "expected a system_error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), HasSubstr((dir / "Busy.save").string()));
  }
  EXPECT_THAT(dir.Names(), ElementsAre("Busy.save"));
  EXPECT_EQ(dir.Read("Busy.save/inside"), "kept");
}

// The write itself fails (the file-size limit stands in for a full disk): the temporary goes
// and the old contents stay.
TEST(AtomicFile, FailedWriteThrowsNamingTheTargetAndRemovesTheTemporary) {
  TempDir dir;
  dir.Write("Full.save", "old");
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Exceeding the size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write call fails with an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered, so the process may raise it again afterwards. Writing 4096
  // bytes then fails past byte 16.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and the signal handling apply to the whole process, so the message is kept and
  // checked after both are restored. If nothing is thrown it stays empty and the check fails.
  std::string what;
  try {
    AtomicFile::Write(dir / "Full.save", std::string(4096, 'x'));
  } catch (const std::system_error& error) {
    what = error.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_THAT(what, HasSubstr((dir / "Full.save").string()));
  EXPECT_THAT(dir.Names(), ElementsAre("Full.save"));
  EXPECT_EQ(dir.Read("Full.save"), "old");
}

TEST(AtomicFile, WritingIntoAMissingDirectoryThrowsNamingTheTarget) {
  TempDir dir;
  const auto target = dir / "gone" / "File.save";
  try {
    AtomicFile::Write(target, "x");
    FAIL() << "expected a system_error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), HasSubstr(target.string()));
  }
}

TEST(AtomicFile, RemovesOnlyTheTargetsOwnLeftovers) {
  TempDir dir;
  // Leftovers are the target's full name followed by ".tmp-". Another file's temporary, a
  // set-aside unreadable copy and a name that merely begins alike must stay.
  const char* names[] = {"File.save", "File.save.tmp-12-0", "File.save.tmp-99-7", "Other.save.tmp-12-0",
                         "File.save.unreadable-20261223T041500Z", "File.saved"};
  for (const char* name : names) dir.Write(name, "x");
  AtomicFile::RemoveLeftovers(dir / "File.save");
  EXPECT_THAT(dir.Names(),
              ElementsAre("File.save", "File.save.unreadable-20261223T041500Z", "File.saved", "Other.save.tmp-12-0"));
}
