#pragma once
// A disk in memory behind the file seam, which can fail any one step, refuse the replacement at a
// step, or crash before any call. Each file keeps what was written to it and what of that has
// been flushed: a crash (a power cut) leaves every file with its flushed content only. Folder
// entries (create, rename, remove) reach the disk at once, the worst order for a save that
// forgets to flush. Each file has an inode number of its own, which goes with it on a rename.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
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
  FlushFolder,
  RemoveLeftovers,
  KeepIdentity,
  OpenInPlace,
  Truncate,
  MakeFolders,
  RenameNew,
  CreatePrivate,
  RemoveFile,
  MakeStateFolder
};

// The program is gone at this point; nothing it would still do reaches the disk.
struct Crash {};

class FakeFiles : public platform::Files {
 public:
  struct Content {
    std::string data;                 // what a reader sees now
    std::string flushed;              // what survives a crash
    std::uint64_t inode = 0;          // no part of what the file holds
    std::int64_t changed = 0;         // the change time: moved on by each write and cut
    std::int64_t changedFlushed = 0;  // what a crash keeps of it, with the flushed bytes
    friend bool operator==(const Content& a, const Content& b) {
      return a.data == b.data && a.flushed == b.flushed;
    }
  };
  std::map<std::string, Content> disk;
  std::vector<FileStep> calls;           // the steps that ran, in order
  std::optional<FileStep> failing;       // throws RuntimeError each time this step runs
  std::optional<FileStep> refusing;      // throws ReplacementRefused each time this step runs
  std::optional<std::size_t> crashAt;    // the call with this index never runs: Crash instead
  std::optional<std::size_t> failingAt;  // the call with this index throws RuntimeError
  // What a crash keeps of the bytes written since a file's last flush: none (nothing), or those
  // before this offset (the system wrote some pages back on its own), the flushed ones after it.
  std::optional<std::size_t> crashKeepsWrittenUpTo;
  std::map<int, std::string> openFiles;       // handle -> path
  std::size_t chunkSize = 7;                  // readChunks hands out pieces this long
  std::optional<std::size_t> readFailsAfter;  // readChunks throws after this many pieces
  std::set<std::string> readOnly;             // files on the disk mayWrite refuses
  std::string dataHome = "/home/u/.local/share";
  std::string stateHome = "/home/u/.local/state";
  std::set<std::string> folders;       // made by makeFolders
  std::set<std::string> stateFolders;  // made by makeStateFolder
  // Folders the state folder checks refuse (another user's, or others may write them): nothing
  // in them is read, and nothing made.
  std::set<std::string> untrustedFolders;
  std::vector<std::string> notices;  // notice()
  std::vector<std::string> locks;    // the lock on each path, in order: "lock P", "unlock P"

  void put(const std::string& path, const std::string& bytes) {
    disk[path] = {bytes, bytes, newInode(), ++clock_, clock_};
  }

  void readChunks(const std::string& path,
                  const std::function<bool(std::string_view)>& consume) override {
    step(FileStep::Read);
    const std::string data = existing(path).data;
    std::size_t pieces = 0;
    for (std::size_t at = 0; at < data.size(); at += chunkSize) {
      if (readFailsAfter && pieces == *readFailsAfter)
        throw platform::RuntimeError("read " + path + ": fails");
      ++pieces;
      if (!consume(std::string_view(data).substr(at, chunkSize))) return;
    }
  }
  bool mayWrite(const std::string& path) override {
    return disk.count(path) && !readOnly.count(path);
  }
  bool exists(const std::string& path) override { return disk.count(path) > 0; }
  std::string userDataHome() override { return dataHome; }
  void makeFolders(const std::string& folder) override {
    step(FileStep::MakeFolders);
    folders.insert(folder);
  }
  void checkWritable(const std::string&) override { step(FileStep::CheckWritable); }
  void removeLeftovers(const std::string& target) override {
    step(FileStep::RemoveLeftovers);
    const std::string prefix = newPrefix(target);
    std::erase_if(disk, [&](const auto& entry) {
      return entry.first.rfind(prefix, 0) == 0 && !held_.count(entry.first);
    });
  }
  platform::OutputFile createNew(const std::string& target) override {
    step(FileStep::Create);
    const std::string path = newPrefix(target) + std::to_string(++created_);
    disk[path] = {"", "", newInode(), ++clock_, clock_};
    held_.insert(path);
    return open(path);
  }
  void keepIdentity(platform::OutputFile&, const std::string&) override {
    step(FileStep::KeepIdentity);
  }
  platform::OutputFile openInPlace(const std::string& target, std::uint64_t) override {
    step(FileStep::OpenInPlace);
    existing(target);
    return open(target);
  }
  void write(platform::OutputFile& file, std::string_view bytes) override {
    step(FileStep::Write);
    auto& at = positions_.at(file.handle);
    auto& content = disk.at(openFiles.at(file.handle));
    content.data.replace(at, bytes.size(), bytes);
    content.changed = ++clock_;
    at += bytes.size();
  }
  void truncate(platform::OutputFile& file, std::uint64_t length) override {
    step(FileStep::Truncate);
    auto& content = disk.at(openFiles.at(file.handle));
    content.data.resize(length);
    content.changed = ++clock_;
  }
  void flush(platform::OutputFile& file) override {
    step(FileStep::Flush);
    auto& content = disk.at(openFiles.at(file.handle));
    content.flushed = content.data;
    content.changedFlushed = content.changed;
  }
  void close(platform::OutputFile& file) override {
    forget(file);
    step(FileStep::Close);
  }
  void rename(platform::OutputFile& file, const std::string& to) override {
    step(FileStep::Rename);
    disk[to] = disk.at(file.path);
    disk.erase(file.path);
    held_.erase(file.path);
  }
  bool renameNew(platform::OutputFile& file, const std::string& to) override {
    step(FileStep::RenameNew);
    if (disk.count(to)) return false;
    disk[to] = disk.at(file.path);
    disk.erase(file.path);
    held_.erase(file.path);
    return true;
  }
  void remove(platform::OutputFile& file) override {
    forget(file);
    held_.erase(file.path);
    step(FileStep::Remove);
    if (disk.erase(file.path) == 0) throw platform::RuntimeError("no file " + file.path);
  }
  void flushFolder(const std::string&) override { step(FileStep::FlushFolder); }
  std::string userStateHome() override { return stateHome; }
  platform::FileState fileState(const std::string& path) override {
    const auto it = disk.find(path);
    if (it == disk.end()) return {};
    platform::FileState state;
    state.identity.device = 1;
    state.identity.inode = it->second.inode;
    state.identity.regular = true;
    state.size = it->second.data.size();
    state.changed = it->second.changed;
    return state;
  }
  void makeStateFolder(const std::string& folder, platform::StateOwner) override {
    step(FileStep::MakeStateFolder);
    if (untrustedFolders.count(folder)) {
      notice(folder + " is not used");
      throw platform::RuntimeError("use the folder " + folder);
    }
    stateFolders.insert(folder);
  }
  std::optional<std::string> readOwnStateFile(const std::string& path, std::uint64_t limit,
                                              platform::StateOwner) override {
    if (untrustedFolders.count(path.substr(0, path.rfind('/')))) {
      notice(path + " is not used");
      return std::nullopt;
    }
    const auto it = disk.find(path);
    if (it == disk.end()) return std::nullopt;  // found missing before anything is read
    step(FileStep::Read);
    largestStateRead = std::max<std::uint64_t>(largestStateRead, limit);
    return it->second.data.substr(0, limit);
  }
  platform::OutputFile createPrivate(const std::string& target, platform::StateOwner) override {
    step(FileStep::CreatePrivate);
    const std::string path = newPrefix(target) + std::to_string(++created_);
    disk[path] = {"", "", newInode(), ++clock_, clock_};
    held_.insert(path);
    return open(path);
  }
  platform::FileLock lockFile(const std::string& path) override {
    locks.push_back("lock " + path);
    return {1};
  }
  void unlockFile(platform::FileLock& lock) override {
    if (lock.handle < 0) return;
    locks.push_back("unlock");
    lock.handle = -1;
  }
  void notice(const std::string& text) override { notices.push_back(text); }
  std::uint64_t largestStateRead = 0;  // the largest limit a read of a state file was given
  void removeFile(const std::string& path) override {
    step(FileStep::RemoveFile);
    disk.erase(path);
  }

  // The name a new file of `target` starts with: "/data/.tavimo.dat.new-".
  static std::string newPrefix(const std::string& target) {
    const auto start = target.rfind('/') + 1;
    return target.substr(0, start) + "." + target.substr(start) + ".new-";
  }

 private:
  void step(FileStep s) {
    if (crashed_ || (crashAt && calls.size() == *crashAt)) {
      if (!crashed_)
        for (auto& [path, content] : disk) {
          content.data = content.flushed = afterCrash(content);
          content.changed = content.changedFlushed;
        }
      crashed_ = true;
      throw Crash{};
    }
    calls.push_back(s);
    if (failing == s || failingAt == calls.size() - 1)
      throw platform::RuntimeError("the step fails");
    if (refusing == s) throw platform::ReplacementRefused("the step refuses");
  }
  std::string afterCrash(const Content& content) const {
    if (!crashKeepsWrittenUpTo || content.data == content.flushed) return content.flushed;
    const std::size_t kept = std::min(*crashKeepsWrittenUpTo, content.data.size());
    return content.data.substr(0, kept) +
           (content.flushed.size() > kept ? content.flushed.substr(kept) : "");
  }
  Content& existing(const std::string& path) {
    const auto it = disk.find(path);
    if (it == disk.end()) throw platform::RuntimeError("no file " + path);
    return it->second;
  }
  platform::OutputFile open(const std::string& path) {
    openFiles[++handles_] = path;
    positions_[handles_] = 0;
    return {path, handles_};
  }
  // A number no file on the disk has, also on a disk copied from another fake.
  std::uint64_t newInode() const {
    std::uint64_t highest = 0;
    for (const auto& [path, content] : disk) highest = std::max(highest, content.inode);
    return highest + 1;
  }
  void forget(platform::OutputFile& file) {
    openFiles.erase(file.handle);
    positions_.erase(file.handle);
    file.handle = -1;
  }

  std::int64_t clock_ = 0;  // the change times
  int created_ = 0;
  int handles_ = 0;
  std::set<std::string> held_;  // new files not yet renamed or removed: no leftovers
  std::map<int, std::size_t> positions_;
  bool crashed_ = false;
};

}  // namespace tavimo::testing
