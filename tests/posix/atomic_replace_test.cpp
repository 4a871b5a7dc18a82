#include "posix/atomic_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using posix::ReplaceLock;
using posix::ReplaceStatus;
using rwtest::read_file;
using rwtest::write_file;

// The names in the test's folder, sorted.
std::vector<std::string> listing() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Whether another open of `folder` could take its lock now; flock locks on
// separate opens exclude each other even within one process.
bool folder_lock_free(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_GE(fd, 0) << folder;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  EXPECT_TRUE(free || errno == EWOULDBLOCK);
  close(fd);
  return free;
}

TEST(FolderNames, SplitAPathAtItsLastSlash) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"RINGWARD.CFG", ".", "RINGWARD.CFG"},
      {"node2/RINGWARD.CFG", "node2", "RINGWARD.CFG"},
      {"../RINGWARD.CFG", "..", "RINGWARD.CFG"},
      {"/RINGWARD.CFG", "/", "RINGWARD.CFG"},
      {"/bbs/node2/RINGWARD.CFG", "/bbs/node2", "RINGWARD.CFG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(posix::folder_of(c.path), c.folder);
    EXPECT_EQ(posix::name_in_folder(c.path), c.name);
  }
}

// The lock follows links to the file itself, locks that file's folder, and a
// replacement writes there, leaving every link in place.
TEST(ReplaceLock, FollowsLinksToTheFileAndItsFolder) {
  struct Case {
    const char* name;
    void (*make)();
    const char* path;
    const char* file;  // where the bytes land, from the test's folder
  };
  const Case cases[] = {
      {"a plain file", [] { write_file("f", "old"); }, "f", "f"},
      {"no file yet", [] {}, "f", "f"},
      {"a file in a folder", [] { write_file("real/f", "old"); }, "real/f", "real/f"},
      {"a relative link", [] { fs::create_symlink("real/f", "l"); }, "l", "real/f"},
      {"a relative link in another folder",
       [] {
         fs::create_directory("links");
         fs::create_symlink("../real/f", "links/l");
       },
       "links/l", "real/f"},
      {"an absolute link", [] { fs::create_symlink(fs::current_path() / "real/f", "l"); }, "l", "real/f"},
      {"a chain of links",
       [] {
         fs::create_symlink("real/f", "b");
         fs::create_symlink("b", "a");
       },
       "a", "real/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rwtest::TempDir dir;
    fs::create_directory("real");
    c.make();
    const fs::path file = fs::current_path() / c.file;
    {
      ReplaceLock lock(c.path);
      ASSERT_TRUE(lock.status().ok());
      EXPECT_EQ(fs::absolute(lock.file()).lexically_normal(), file);
      EXPECT_TRUE(fs::equivalent(lock.folder(), file.parent_path()));
      EXPECT_FALSE(folder_lock_free(file.parent_path()));
      ASSERT_TRUE(lock.replace("new").ok());
    }
    EXPECT_TRUE(folder_lock_free(file.parent_path()));
    EXPECT_EQ(read_file(file), "new");
    EXPECT_EQ(fs::is_symlink(c.path), fs::path(c.path) != c.file);
  }
}

TEST(ReplaceLock, TellsWhyItIsNotHeld) {
  rwtest::TempDir dir;
  fs::create_symlink("loop", "loop");
  ReplaceLock loop("loop");
  EXPECT_EQ(loop.status().error, ELOOP);
  EXPECT_FALSE(loop.status().in_folder);
  EXPECT_EQ(loop.replace("new").error, ELOOP);

  ReplaceLock nowhere("nowhere/f");
  EXPECT_EQ(nowhere.status().error, ENOENT);
  EXPECT_TRUE(nowhere.status().in_folder);
  EXPECT_EQ(nowhere.folder_shown(), "nowhere");  // no absolute name for a folder that is not there
  EXPECT_EQ(nowhere.replace("new").error, ENOENT);
  EXPECT_EQ(listing(), std::vector<std::string>{"loop"});
}

TEST(ReplaceLock, ShowsTheFolderByItsAbsoluteName) {
  rwtest::TempDir dir;
  fs::create_directory("node2");
  const std::string absolute = fs::canonical(dir.path()).string();
  EXPECT_EQ(ReplaceLock("f").folder_shown(), absolute);
  EXPECT_EQ(ReplaceLock("node2/../node2/f").folder_shown(), absolute + "/node2");
}

// A reader that opened the old file goes on reading it whole; the path
// names a new file holding the new bytes.
TEST(ReplaceLock, PutsANewFileInTheOldOnesPlace) {
  rwtest::TempDir dir;
  write_file("f", "old bytes");
  struct stat before, after;
  ASSERT_EQ(stat("f", &before), 0);
  const int reader = open("f", O_RDONLY);
  ASSERT_GE(reader, 0);

  ASSERT_TRUE(ReplaceLock("f").replace("new").ok());

  char buf[32];
  const ssize_t n = pread(reader, buf, sizeof buf, 0);
  close(reader);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "old bytes");
  EXPECT_EQ(read_file("f"), "new");
  ASSERT_EQ(stat("f", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
}

// Temporary files of killed replacements go; nothing else does, not even
// names that merely start alike.
TEST(ReplaceLock, RemovesOnlyTheFilesLeftTemporaryFiles) {
  rwtest::TempDir dir;
  const std::vector<std::string> left = {"RINGWARD.CFG.tmp", "RINGWARD.CFG.tmp-4242-0", "RINGWARD.CFG.tmp-",
                                         "RINGWARD.CFG.bak.tmp-4242-1"};
  const std::vector<std::string> kept = {"OTHER.CFG.tmp-4242-0", "RINGWARD.CFG", "RINGWARD.CFG.tm",
                                         "RINGWARD.CFG.tmpx", "xRINGWARD.CFG.tmp-1-0"};
  for (const auto& name : left) write_file(name, "half a save");
  for (const auto& name : kept) write_file(name, "keep");
  ASSERT_TRUE(ReplaceLock("RINGWARD.CFG").replace("new").ok());
  EXPECT_EQ(listing(), kept);
  EXPECT_EQ(read_file("RINGWARD.CFG"), "new");
  EXPECT_EQ(read_file("RINGWARD.CFG.tmpx"), "keep");
  // A replacement that keeps a backup, after one that did not, still finds
  // the backup's leftovers.
  write_file("RINGWARD.CFG.bak.tmp-4242-2", "half a backup");
  ASSERT_TRUE(ReplaceLock("RINGWARD.CFG").replace("newer", posix::Backup::keep).ok());
  std::vector<std::string> with_backup = kept;
  with_backup.insert(with_backup.begin() + 2, "RINGWARD.CFG.bak");
  EXPECT_EQ(listing(), with_backup);
}

// Only root can give a file to another owner. The owner goes first: setting
// it clears the set-id bits, which the mode then puts back.
TEST(ReplaceLock, KeepsTheOwnerAndTheSetIdBits) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another owner";
  rwtest::TempDir dir;
  write_file("f", "old");
  ASSERT_EQ(chown("f", 65534, 65534), 0);
  ASSERT_EQ(chmod("f", 06755), 0);
  ASSERT_TRUE(ReplaceLock("f").replace("new").ok());
  struct stat st;
  ASSERT_EQ(stat("f", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 06755u);
}

volatile sig_atomic_t file_size_signals = 0;
void count_file_size_signal(int) { file_size_signals = file_size_signals + 1; }

// A file-size limit fails the write with EFBIG instead of raising SIGXFSZ,
// whose default action kills the process; whatever the program had set for
// the signal is back afterwards.
TEST(ReplaceLock, AFileSizeLimitFailsTheReplacementAndNothingElse) {
  rwtest::TempDir dir;
  write_file("f", "old");
  struct sigaction mine {}, before {}, after {};
  mine.sa_handler = count_file_size_signal;
  sigemptyset(&mine.sa_mask);
  ASSERT_EQ(sigaction(SIGXFSZ, &mine, &before), 0);
  struct rlimit saved_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
  struct rlimit small = saved_limit;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const ReplaceStatus status = ReplaceLock("f").replace("more than four bytes");
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  sigaction(SIGXFSZ, &before, &after);

  EXPECT_EQ(status.error, EFBIG);
  EXPECT_FALSE(status.in_folder);
  EXPECT_EQ(file_size_signals, 0);
  EXPECT_EQ(after.sa_handler, count_file_size_signal);
  EXPECT_EQ(read_file("f"), "old");
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
}

// Only a regular file is replaced: a folder, FIFO or socket in its place,
// or at the end of a link, is refused and left as it is.
TEST(ReplaceLock, ReplacesNothingButARegularFile) {
  struct Case {
    const char* name;
    void (*make)();
    mode_t kind;
  };
  const Case cases[] = {
      {"a folder", [] { fs::create_directory("node"); }, S_IFDIR},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("node", 0600), 0); }, S_IFIFO},
      {"a socket",
       [] {
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strcpy(address.sun_path, "node");
         ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         close(s);
       },
       S_IFSOCK},
  };
  for (const Case& c : cases) {
    for (const char* path : {"node", "link"}) {
      SCOPED_TRACE(std::string(c.name) + " at " + path);
      rwtest::TempDir dir;
      c.make();
      fs::create_symlink("node", "link");
      ReplaceLock lock(path);
      for (const ReplaceStatus& status : {lock.check(), lock.replace("new", posix::Backup::keep)}) {
        EXPECT_EQ(status.refusal, ReplaceStatus::Refusal::not_regular);
        EXPECT_EQ(status.subject, "node");
        EXPECT_EQ(status.mode & S_IFMT, c.kind);
      }
      struct stat st;
      ASSERT_EQ(lstat("node", &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
      EXPECT_EQ(listing(), (std::vector<std::string>{"link", "node"}));
    }
  }
}

// What a replacement by nobody (or by this user, when not root) ended
// with, without its subject: the child hands back plain numbers.
struct PlainStatus {
  int error;
  bool in_folder;
  ReplaceStatus::Refusal refusal;
  mode_t mode;
};

PlainStatus replace_as_nobody(const std::string& path) {
  const bool root = geteuid() == 0;
  int answer[2];
  EXPECT_EQ(pipe(answer), 0);
  const pid_t pid = fork();
  EXPECT_GE(pid, 0);
  if (pid == 0) {
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const ReplaceStatus status = ReplaceLock(path).replace("new");
    const PlainStatus plain{status.error, status.in_folder, status.refusal, status.mode};
    (void)!write(answer[1], &plain, sizeof plain);
    _exit(0);
  }
  close(answer[1]);
  PlainStatus plain{};
  const ssize_t n = read(answer[0], &plain, sizeof plain);
  close(answer[0]);
  int wait_status = 0;
  EXPECT_EQ(waitpid(pid, &wait_status, 0), pid);
  EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
  EXPECT_EQ(n, static_cast<ssize_t>(sizeof plain));
  return plain;
}

// A user who may write the file but not the folder cannot replace it: the
// fault is the folder's. Root writes anywhere, so the replacement runs in a
// child that is nobody when the test runs as root.
TEST(ReplaceLock, AFolderThatTakesNoNewFileIsBlamed) {
  rwtest::TempDir dir;
  write_file("f", "old");
  ASSERT_EQ(chmod("f", 0666), 0);
  ASSERT_EQ(chmod(".", geteuid() == 0 ? 0755 : 0555), 0);
  const PlainStatus status = replace_as_nobody("f");
  EXPECT_EQ(status.error, EACCES);
  EXPECT_TRUE(status.in_folder);
  EXPECT_EQ(read_file("f"), "old");
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
}

// A file the user may not write is not replaced through a folder the user
// may write in: the refusal gives its mode.
TEST(ReplaceLock, AFileTheUserMayNotWriteIsRefused) {
  rwtest::TempDir dir;
  write_file("f", "old");
  ASSERT_EQ(chmod("f", 0444), 0);
  ASSERT_EQ(chmod(".", 0777), 0);
  const PlainStatus status = replace_as_nobody("f");
  EXPECT_EQ(status.refusal, ReplaceStatus::Refusal::not_writable);
  EXPECT_EQ(status.mode & 07777, 0444u);
  EXPECT_EQ(read_file("f"), "old");
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
}

// The backup holds the bytes replaced, with the file's mode; it is made only
// when asked, and only when there was a file to keep.
TEST(ReplaceLock, KeepsTheBytesItReplacesWhenAsked) {
  rwtest::TempDir dir;
  ASSERT_TRUE(ReplaceLock("f").replace("first", posix::Backup::keep).ok());
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
  ASSERT_EQ(chmod("f", 0604), 0);
  ASSERT_TRUE(ReplaceLock("f").replace("second", posix::Backup::keep).ok());
  EXPECT_EQ(read_file("f.bak"), "first");
  struct stat st;
  ASSERT_EQ(stat("f.bak", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  ASSERT_TRUE(ReplaceLock("f").replace("third").ok());
  EXPECT_EQ(read_file("f.bak"), "first");
  EXPECT_EQ(read_file("f"), "third");
  EXPECT_EQ(listing(), (std::vector<std::string>{"f", "f.bak"}));
}

// A file with a second name is written in place, so both names show the
// new bytes, longer or shorter than the old; the backup holds the old.
TEST(ReplaceLock, WritesAFileWithSeveralNamesInPlace) {
  rwtest::TempDir dir;
  write_file("f", "old bytes");
  ASSERT_EQ(link("f", "g"), 0);
  struct stat before, after;
  ASSERT_EQ(stat("f", &before), 0);
  for (const std::string bytes : {"much longer than the old bytes", "short"}) {
    SCOPED_TRACE(bytes);
    const std::string old = read_file("f");
    ASSERT_TRUE(ReplaceLock("g").replace(bytes, posix::Backup::keep).ok());
    EXPECT_EQ(read_file("f"), bytes);
    EXPECT_EQ(read_file("g"), bytes);
    EXPECT_EQ(read_file("g.bak"), old);
    ASSERT_EQ(stat("f", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

// Another holder of the folder's lock is waited for up to the limit, and
// told of once; then the lock is refused, naming the folder.
TEST(ReplaceLock, GivesUpOnALockHeldTooLong) {
  rwtest::TempDir dir;
  const int holder = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  int told = 0;
  const auto started = std::chrono::steady_clock::now();
  ReplaceLock busy("f", {std::chrono::milliseconds(200), [&told] { ++told; }});
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
  EXPECT_EQ(busy.status().refusal, ReplaceStatus::Refusal::lock_busy);
  EXPECT_EQ(busy.status().subject, fs::canonical(dir.path()).string());
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(busy.replace("new").ok());
  EXPECT_FALSE(rwtest::file_exists("f"));
  close(holder);
  EXPECT_TRUE(ReplaceLock("f", {std::chrono::milliseconds(0), nullptr}).status().ok());
}

}  // namespace
