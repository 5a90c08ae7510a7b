#pragma once
// A disk in memory behind the file seam, which can fail any one step or crash before any call.
// Each file keeps what was written to it and what of that has been flushed: a crash (a power
// cut) leaves every file with its flushed content only. Folder entries (create, rename, remove)
// reach the disk at once, the worst order for a save that forgets to flush.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace tavimo::testing {

enum class FileStep {
  Read,
  CheckWritable,
  Create,
  Write,
  Flush,
  Close,
  Rename,
  Remove,
  FlushFolder
};

// The program is gone at this point; nothing it would still do reaches the disk.
struct Crash {};

class FakeFiles : public platform::Files {
 public:
  struct Content {
    std::string data;     // what a reader sees now
    std::string flushed;  // what survives a crash
    friend bool operator==(const Content&, const Content&) = default;
  };
  std::map<std::string, Content> disk;
  std::vector<FileStep> calls;           // the steps that ran, in order
  std::optional<FileStep> failing;       // throws RuntimeError each time this step runs
  std::optional<std::size_t> crashAt;    // the call with this index never runs: Crash instead
  std::map<int, std::string> openFiles;  // handle -> path

  void put(const std::string& path, const std::string& bytes) { disk[path] = {bytes, bytes}; }

  std::string readAll(const std::string& path) override {
    step(FileStep::Read);
    const auto it = disk.find(path);
    if (it == disk.end()) throw platform::RuntimeError("no file " + path);
    return it->second.data;
  }
  void checkWritable(const std::string&) override { step(FileStep::CheckWritable); }
  platform::NewFile createNew(const std::string& target) override {
    step(FileStep::Create);
    const std::string path =
        target.substr(0, target.rfind('/') + 1) + ".new" + std::to_string(++created_);
    disk[path] = {};
    openFiles[created_] = path;
    return {path, created_};
  }
  void write(platform::NewFile& file, std::string_view bytes) override {
    step(FileStep::Write);
    disk.at(openFiles.at(file.handle)).data += bytes;
  }
  void flush(platform::NewFile& file) override {
    step(FileStep::Flush);
    auto& content = disk.at(openFiles.at(file.handle));
    content.flushed = content.data;
  }
  void close(platform::NewFile& file) override {
    const int handle = file.handle;
    file.handle = -1;
    openFiles.erase(handle);
    step(FileStep::Close);
  }
  void rename(const std::string& from, const std::string& to) override {
    step(FileStep::Rename);
    disk[to] = disk.at(from);
    disk.erase(from);
  }
  void remove(const std::string& path) override {
    step(FileStep::Remove);
    if (disk.erase(path) == 0) throw platform::RuntimeError("no file " + path);
  }
  void flushFolder(const std::string&) override { step(FileStep::FlushFolder); }

 private:
  void step(FileStep s) {
    if (crashed_ || (crashAt && calls.size() == *crashAt)) {
      if (!crashed_)
        for (auto& [path, content] : disk) content.data = content.flushed;
      crashed_ = true;
      throw Crash{};
    }
    calls.push_back(s);
    if (failing == s) throw platform::RuntimeError("the step fails");
  }

  int created_ = 0;
  bool crashed_ = false;
};

}  // namespace tavimo::testing
