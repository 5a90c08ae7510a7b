// A run's outputs all or nothing: no file is put in place unless every output was written, and
// what cannot be taken back (a device, standard output) is written only once every file is ready.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/errors.h"
#include "platform/save/write_outputs.h"
#include "support/fake_files.h"

namespace tavimo::testing {
namespace {

using platform::NodeKind;
using platform::OutputFailed;
using platform::PendingOutput;

// Each path names what the test says (a file of the FakeFiles when nothing); the devices in
// `failing` fail their writes.
class PathOutputs : public platform::Outputs {
 public:
  std::map<std::string, platform::PathNode> nodes;
  std::set<std::string> failing;
  std::map<std::string, std::string> devices;  // what each device got
  std::string standardOutput;
  platform::PathNode examine(const std::string& path) override {
    const auto it = nodes.find(path);
    return it == nodes.end() ? platform::PathNode{} : it->second;
  }
  void writeInPlace(const std::string& path, std::string_view bytes) override {
    if (failing.count(path)) throw platform::RuntimeError("write " + path + ": No space left");
    devices[path] = bytes;
  }
  void writeStandardOutput(std::string_view bytes) override { standardOutput += bytes; }
};

class OutputsTogether : public ::testing::Test {
 protected:
  void SetUp() override {
    files.put("/out/old.png", "old picture");
    outputs.nodes["/out/old.png"] = {NodeKind::Regular, false};
    outputs.nodes["/dev/full"] = {NodeKind::Special, false};
    outputs.nodes["/dev/tty9"] = {NodeKind::Special, false};
    outputs.nodes["/out/folder"] = {NodeKind::Folder, false};
    outputs.failing.insert("/dev/full");
  }
  // The index of the output that failed, or -1.
  int write(const std::vector<PendingOutput>& all) {
    try {
      platform::writeOutputsTogether(files, outputs, all);
    } catch (const OutputFailed& e) {
      reason = e.what();
      return int(e.index);
    }
    return -1;
  }
  // The disk holds the old file as it was and nothing beside it.
  void expectUntouched() {
    EXPECT_EQ(files.disk.size(), 1u);
    EXPECT_EQ(files.disk["/out/old.png"].data, "old picture");
  }
  FakeFiles files;
  PathOutputs outputs;
  std::string reason;
};

TEST_F(OutputsTogether, AFailureLeavesEveryFileAsItWas) {
  struct Case {
    const char* what;
    std::vector<PendingOutput> all;
    int failed;
    const char* reason;
  };
  for (const auto& c : std::vector<Case>{
           {"a device after the files",
            {{"/out/new.png", "png"}, {"/out/old.png", "svg"}, {"/dev/full", "pdf"}},
            2,
            "write /dev/full: No space left"},
           {"a device before the files",
            {{"/dev/full", "png"}, {"/out/old.png", "svg"}},
            0,
            "write /dev/full: No space left"},
           {"a folder after a device and standard output",
            {{"/dev/tty9", "png"}, {"-", "ops"}, {"/out/new.png", "svg"}, {"/out/folder", "ics"}},
            3,
            "a folder"},
       }) {
    SCOPED_TRACE(c.what);
    outputs.devices.clear();
    outputs.standardOutput.clear();
    EXPECT_EQ(write(c.all), c.failed);
    EXPECT_EQ(reason, c.reason);
    expectUntouched();
  }
  // A path refused for what it is stops the run before anything is written anywhere.
  EXPECT_TRUE(outputs.devices.empty());
  EXPECT_EQ(outputs.standardOutput, "");
}

TEST_F(OutputsTogether, AFileThatCannotBeWrittenStopsTheDevicesToo) {
  const std::vector<PendingOutput> all{
      {"/out/old.png", "png"}, {"/dev/tty9", "log"}, {"-", "ops"}, {"/out/new.svg", "svg"}};
  // The second file's write fails: find that step in a run that goes well, then fail it.
  FakeFiles dry;
  dry.put("/out/old.png", "old picture");
  ASSERT_NO_THROW(platform::writeOutputsTogether(dry, outputs, all));
  outputs.devices.clear();
  outputs.standardOutput.clear();
  std::size_t writes = 0;
  for (std::size_t i = 0; i < dry.calls.size(); ++i)
    if (dry.calls[i] == FileStep::Write && ++writes == 2) files.failingAt = i;
  ASSERT_TRUE(files.failingAt);
  EXPECT_EQ(write(all), 3);
  expectUntouched();
  EXPECT_TRUE(outputs.devices.empty());
  EXPECT_EQ(outputs.standardOutput, "");
}

TEST_F(OutputsTogether, EveryOutputInPlaceWhenAllSucceed) {
  ASSERT_EQ(write({{"/out/old.png", "new picture"},
                   {"/dev/tty9", "log"},
                   {"/out/a.svg", "first"},
                   {"-", "ops"},
                   {"/out/a.svg", "second"}}),
            -1)
      << reason;
  EXPECT_EQ(files.disk["/out/old.png"].data, "new picture");
  EXPECT_EQ(files.disk["/out/a.svg"].data, "second");  // the later of two to one file
  EXPECT_EQ(files.disk.size(), 2u);                    // nothing left beside them
  EXPECT_EQ(outputs.devices["/dev/tty9"], "log");
  EXPECT_EQ(outputs.standardOutput, "ops");
}

// A file no new one can stand for (a hard link, an owner that cannot be given) is written in
// place, and so only once every other output has been written.
TEST_F(OutputsTogether, AFileWrittenInPlaceWaitsForTheOthers) {
  files.refusing = FileStep::Create;
  EXPECT_EQ(write({{"/out/old.png", "png"}, {"/dev/full", "svg"}}), 1);
  expectUntouched();
  EXPECT_EQ(write({{"/out/old.png", "png"}, {"/dev/tty9", "svg"}}), -1) << reason;
  EXPECT_EQ(files.disk["/out/old.png"].data, "png");
  EXPECT_EQ(outputs.devices["/dev/tty9"], "svg");
}

TEST_F(OutputsTogether, AFailedRenameLeavesNoNewFileBehind) {
  files.failing = FileStep::Rename;
  EXPECT_EQ(write({{"/out/new.png", "png"}, {"/out/old.png", "svg"}}), 0);
  expectUntouched();
}

}  // namespace
}  // namespace tavimo::testing
