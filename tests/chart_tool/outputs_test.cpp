// Where an output goes: the way chosen for each kind of path, the real nodes of a folder, the
// in-place writes to devices, FIFOs and standard output, and the headless runtime folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/errors.h"
#include "platform/posix/posix_outputs.h"
#include "platform/posix/runtime_folder.h"
#include "platform/save/write_output.h"
#include "support/fake_files.h"
#include "support/temp_folder.h"

namespace tavimo::testing {
namespace {

namespace fs = std::filesystem;
using platform::NodeKind;
using platform::OutputWay;
using platform::PathNode;

// Says what it was told a path names, and keeps what was written where.
class FakeOutputs : public platform::Outputs {
 public:
  // The answer given for any path, so a test sets it before the call under test.
  PathNode node;
  // Counts the lookups, which lets a test show that a path was decided without one.
  int examined = 0;
  // Holds owned copies in the order of the calls, since the views passed in need not outlive them.
  std::vector<std::pair<std::string, std::string>> inPlace;
  std::string standardOutput;

  PathNode examine(const std::string&) override {
    ++examined;
    return node;
  }
  void writeInPlace(const std::string& path, std::string_view bytes) override {
    inPlace.emplace_back(path, bytes);
  }
  // Appends, so output sent twice would show up as doubled text.
  void writeStandardOutput(std::string_view bytes) override { standardOutput += bytes; }
};

TEST(ChooseOutputWay, ByWhatThePathNames) {
  struct Case {
    const char* path;
    PathNode node;
    OutputWay way;
  };
  // Links are judged by what they lead to, except that a link to nothing is refused although a
  // plain missing path is fine. The path ./- still names an ordinary file, so a file called - can
  // be reached that way. The last row claims that - is a folder, to show that the answer is
  // ignored.
  for (const auto& c : std::vector<Case>{
           {"chart.png", {NodeKind::Missing, false}, OutputWay::Replace},
           {"chart.png", {NodeKind::Regular, false}, OutputWay::Replace},
           {"link.png", {NodeKind::Regular, true}, OutputWay::Replace},
           {"/dev/null", {NodeKind::Special, false}, OutputWay::InPlace},
           {"null-link", {NodeKind::Special, true}, OutputWay::InPlace},
           {"dangling.png", {NodeKind::Missing, true}, OutputWay::RefuseDanglingLink},
           {"out", {NodeKind::Folder, false}, OutputWay::RefuseFolder},
           {"out-link", {NodeKind::Folder, true}, OutputWay::RefuseFolder},
           {"./-", {NodeKind::Missing, false}, OutputWay::Replace},
           {"-", {NodeKind::Folder, false}, OutputWay::StandardOutput},
       }) {
    SCOPED_TRACE(c.path);
    FakeOutputs outputs;
    outputs.node = c.node;
    EXPECT_EQ(platform::chooseOutputWay(c.path, outputs), c.way);
    // "-" is standard output whatever a file of that name would be.
    EXPECT_EQ(outputs.examined, std::string(c.path) == "-" ? 0 : 1);
  }
}

TEST(WriteOutput, EachWayReachesOnlyItsOwnWriter) {
  struct Case {
    const char* path;
    PathNode node;
    bool onDisk, inPlace, standardOutput, refused;
  };
  // Each row names the one place where the bytes must arrive; the two refused rows name none.
  for (const auto& c : std::vector<Case>{
           {"/out/chart.png", {NodeKind::Missing, false}, true, false, false, false},
           {"/dev/null", {NodeKind::Special, false}, false, true, false, false},
           {"-", {}, false, false, true, false},
           {"/out/dangling.png", {NodeKind::Missing, true}, false, false, false, true},
           {"/out", {NodeKind::Folder, false}, false, false, false, true},
       }) {
    SCOPED_TRACE(c.path);
    // Fresh fakes for each row, so the counts below cover a single write.
    FakeFiles files;
    FakeOutputs outputs;
    outputs.node = c.node;
    bool refused = false;
    // A refusal is an exception, not a return value, so it is turned into a flag that can be
    // compared with the table.
    try {
      platform::writeOutput(files, outputs, c.path, "bytes");
    } catch (const platform::RuntimeError&) {
      refused = true;
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(files.disk.count(c.path) == 1, c.onDisk);
    if (c.onDisk) {
      EXPECT_EQ(files.disk[c.path].data, "bytes");
    }
    EXPECT_EQ(files.disk.size(), c.onDisk ? 1u : 0u);  // no new file left beside it
    EXPECT_EQ(outputs.inPlace.size(), c.inPlace ? 1u : 0u);
    EXPECT_EQ(outputs.standardOutput, c.standardOutput ? "bytes" : "");
  }
}

// A temporary folder, removed with what is in it.
class OutputFolder : public ::testing::Test {
 protected:
  // The folder is made when the fixture is constructed; an empty path means that failed, and the
  // fatal check keeps the test body from running.
  void SetUp() override { ASSERT_FALSE(folder.empty()); }
  void TearDown() override { fs::remove_all(folder); }
  std::string at(const std::string& name) const { return (folder / name).string(); }
  fs::path folder = makeTempFolder("outputs");
  // Constructed before the test body, so tests that redirect standard output build another one
  // after the redirection.
  platform::PosixOutputs outputs;
};

TEST_F(OutputFolder, RealNodesGetTheirWay) {
  std::ofstream(at("regular")) << "old";
  fs::create_directory(at("folder"));
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  // Relative link targets are resolved from the folder that holds the link, so these lead to the
  // neighbours created above.
  fs::create_symlink("regular", at("link-to-regular"));
  fs::create_symlink("/dev/null", at("link-to-null"));
  fs::create_symlink("folder", at("link-to-folder"));
  fs::create_symlink("nowhere/x.png", at("dangling"));
  // Binding a Unix socket to a path creates its node in the folder; nothing needs to listen or
  // connect.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = at("socket");
  // The path field has a fixed size, and the strict comparison keeps one byte for the terminating
  // zero that strcpy writes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string path;
    OutputWay way;
  };
  // Nobody reads the FIFO here, so a choice made by opening it for writing would hang; the node
  // has to be examined without that.
  for (const auto& c : std::vector<Case>{
           {at("regular"), OutputWay::Replace},
           {at("missing"), OutputWay::Replace},
           {at("link-to-regular"), OutputWay::Replace},
           {"/dev/null", OutputWay::InPlace},
           {"/dev/full", OutputWay::InPlace},
           {at("fifo"), OutputWay::InPlace},
           {at("socket"), OutputWay::InPlace},
           {at("link-to-null"), OutputWay::InPlace},
           {at("dangling"), OutputWay::RefuseDanglingLink},
           {at("folder"), OutputWay::RefuseFolder},
           {at("link-to-folder"), OutputWay::RefuseFolder},
           {"-", OutputWay::StandardOutput},
       }) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform::chooseOutputWay(c.path, outputs), c.way);
  }
  ::close(sock);
}

// Two links that point at each other, and a file used as if it were a folder, must raise an error.
// If they counted as missing, they would look like places for a new file.
TEST_F(OutputFolder, APathThatCannotBeFollowedIsReported) {
  fs::create_symlink("loop-b", at("loop-a"));
  fs::create_symlink("loop-a", at("loop-b"));
  EXPECT_THROW(outputs.examine(at("loop-a")), platform::RuntimeError);
  std::ofstream(at("file")) << "x";
  EXPECT_THROW(outputs.examine(at("file") + "/below"), platform::RuntimeError);
}

// Turns a runtime error into its text, with an empty string for success. Exceptions of other types
// pass through and fail the test.
std::string failureOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const platform::RuntimeError& e) {
    return e.what();
  }
  return "";
}

TEST_F(OutputFolder, InPlaceWritesCreateNothingAndReportTheSystemsReason) {
  // The device accepts being opened and then refuses the data, so the message names the write; the
  // missing path below fails earlier, at the open.
  EXPECT_EQ(failureOf([&] { outputs.writeInPlace("/dev/full", "bytes"); }),
            "write /dev/full: No space left on device");
  EXPECT_EQ(failureOf([&] { outputs.writeInPlace(at("missing"), "bytes"); }),
            "open for writing " + at("missing") + ": No such file or directory");
  // A regular file that took a device's place meanwhile is neither written nor cut.
  std::ofstream(at("regular")) << "old content";
  EXPECT_EQ(failureOf([&] { outputs.writeInPlace(at("regular"), "new"); }),
            at("regular") + " became a regular file");
  EXPECT_EQ(readBytes(at("regular")), "old content");
  // The only name in the folder is the file made above: the attempt on the missing path created
  // nothing, and no temporary file is left.
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"regular"}));
  EXPECT_EQ(failureOf([&] { outputs.writeInPlace("/dev/null", "bytes"); }), "");
}

TEST_F(OutputFolder, AFifoGetsEveryByteAndStaysAFifo) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  // More than a pipe holds, so that the writes wait for the reader and may be taken in parts.
  std::string bytes(1 << 20, '\0');
  // The pattern repeats every 251 bytes, a length that does not divide the usual power-of-two
  // block sizes, so a block that is lost, repeated or swapped changes the result. It starts 0, 7,
  // 14.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  std::string received;
  // The reader opens after the writer has started: the writer waits for it.
  std::thread reader([&] {
    // Only a hint to the scheduler. Either side may open first, because opening a FIFO waits until
    // the other end is opened too.
    std::this_thread::yield();
    received = readBytes(at("fifo"));
  });
  // The writer has to close its end when done, or the reader would never see the end of the data
  // and the join would hang.
  EXPECT_EQ(failureOf([&] { outputs.writeInPlace(at("fifo"), bytes); }), "");
  // The received text is shared without a lock, so it may be read only after the join.
  reader.join();
  EXPECT_EQ(received, bytes);
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
}

// Standard output pointed at `path` for the life of the object.
class StandardOutputAt {
 public:
  // The old descriptor is duplicated first, so that it can be restored. The flush then sends text
  // still buffered in stdio to the old target, before descriptor 1 changes.
  explicit StandardOutputAt(const std::string& path, int flags) : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int fd = ::open(path.c_str(), flags, 0600);
    ok_ = saved_ >= 0 && fd >= 0 && ::dup2(fd, STDOUT_FILENO) == STDOUT_FILENO;
    // Descriptor 1 now keeps the file open by itself, so the extra descriptor can go.
    if (fd >= 0) ::close(fd);
  }
  ~StandardOutputAt() {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  // A constructor cannot return a failure, so tests assert this before they write anything.
  bool ok() const { return ok_; }

 private:
  int saved_;
  bool ok_ = false;
};

TEST_F(OutputFolder, StandardOutputWrittenWhereItPoints) {
  {
    std::ofstream(at("out")) << "head\n";
    // Append mode puts the new bytes after the existing line; without it, writing would start at
    // offset 0 and overwrite the head.
    const StandardOutputAt out(at("out"), O_WRONLY | O_APPEND);
    ASSERT_TRUE(out.ok());
    platform::PosixOutputs toFile;
    toFile.writeStandardOutput("bytes\n");
  }
  EXPECT_EQ(readBytes(at("out")), "head\nbytes\n");
  {
    const StandardOutputAt out("/dev/full", O_WRONLY);
    ASSERT_TRUE(out.ok());
    platform::PosixOutputs toFull;
    EXPECT_EQ(failureOf([&] { toFull.writeStandardOutput("bytes"); }),
              "write standard output: No space left on device");
  }
}

TEST_F(OutputFolder, AFailedWriteToStandardOutputLeavesNoPartInARegularFile) {
  // A file size limit fails the write halfway, as a full disk would.
  std::ofstream(at("out")) << "head\n";
  // By default this signal ends the process when the size limit is passed. Ignored, it lets the
  // write fail with an error that can be reported.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  std::string failure;
  {
    const StandardOutputAt out(at("out"), O_WRONLY | O_APPEND);
    ASSERT_TRUE(out.ok());
    platform::PosixOutputs toFile;
    rlimit small = oldLimit;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // afterwards. The file already has 5 bytes, which leaves room for 4091 of the 100000 before
    // the limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The text is kept and checked after the limit and standard output are restored, so that the
    // test framework's own messages reach neither the file nor the limit.
    failure = failureOf([&] { toFile.writeStandardOutput(std::string(100000, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
  }
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, "write standard output: File too large");
  // Whatever part was written before the failure has to be cut off again, back to the 5 bytes that
  // were there.
  EXPECT_EQ(readBytes(at("out")), "head\n");
}

TEST(StandardOutput, ClosedAtTheStartStaysUnusable) {
  // A file opened later may get descriptor 1; it is not taken for standard output.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  ::close(STDOUT_FILENO);
  // Must be constructed while descriptor 1 is closed and before the next open, since the state at
  // that moment is what the test is about.
  platform::PosixOutputs outputs;
  // An open takes the lowest free descriptor, which is 1 here as long as 0 is in use.
  const int later = ::open("/dev/null", O_WRONLY);
  EXPECT_EQ(later, STDOUT_FILENO);
  // Descriptor 1 is valid again and would swallow the bytes without an error, so only an object
  // that remembers the closed state can fail here.
  const std::string failure = failureOf([&] { outputs.writeStandardOutput("bytes"); });
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_EQ(failure, "write standard output: Bad file descriptor");
}

// XDG_RUNTIME_DIR set (or unset) for the life of the object, and put back afterwards.
class RuntimeVariable {
 public:
  // The old value is copied before the variable is changed, because the pointer from getenv may
  // not survive a later setenv.
  explicit RuntimeVariable(const std::optional<std::string>& value) {
    if (const char* now = std::getenv("XDG_RUNTIME_DIR")) saved_ = now;
    set(value);
  }
  ~RuntimeVariable() { set(saved_); }
  // Keeps an unset variable apart from one set to an empty string; the cases below use both.
  static std::optional<std::string> get() {
    const char* now = std::getenv("XDG_RUNTIME_DIR");
    return now ? std::optional<std::string>(now) : std::nullopt;
  }

 private:
  static void set(const std::optional<std::string>& value) {
    if (value)
      ::setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  std::optional<std::string> saved_;
};

TEST_F(OutputFolder, ARuntimeFolderOfItsOwnWhenNoneIsUsable) {
  fs::create_directory(at("private"));
  // Permissions are set explicitly, as the mode of a new folder also depends on the process's
  // umask.
  fs::permissions(at("private"), fs::perms::owner_all);
  fs::create_directory(at("open"));
  fs::permissions(at("open"), fs::perms::all);
  fs::create_symlink("private", at("link"));
  struct Case {
    std::optional<std::string> value;
    bool kept;
  };
  // Only an existing private folder given by its full path is kept. The link is turned down
  // although it leads to that very folder, and so is the one open to all users.
  for (const auto& c : std::vector<Case>{
           {at("private"), true},
           {std::nullopt, false},
           {"", false},
           {at("open"), false},
           {at("link"), false},
           {at("missing"), false},
           {"relative/runtime", false},
       }) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    // Outlives the runtime folder object below, so the value that object puts back can be checked
    // before this one restores the original.
    const RuntimeVariable variable(c.value);
    std::string made;
    {
      const platform::PrivateRuntimeFolder runtime;
      made = runtime.made();
      // An empty name means that the folder already set was kept and none was created.
      EXPECT_EQ(made.empty(), c.kept);
      const auto now = RuntimeVariable::get();
      ASSERT_TRUE(now);
      // Holds in every case: while the object lives, the variable names a usable folder, whether
      // kept or made.
      EXPECT_TRUE(platform::usableRuntimeFolder(now->c_str()));
      if (c.kept) {
        EXPECT_EQ(*now, *c.value);
      }
      // What the toolkit puts in it goes with it.
      if (!made.empty()) std::ofstream(made + "/socket-stand-in") << "x";
    }
    if (!made.empty()) {
      EXPECT_FALSE(fs::exists(made));
    }
    // The runtime folder object is gone by now and must have restored the variable exactly,
    // including unset as opposed to empty.
    EXPECT_EQ(RuntimeVariable::get(), c.value);
  }
}

}  // namespace
}  // namespace tavimo::testing
