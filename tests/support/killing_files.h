#pragma once
// The real disk, with a kill: every call goes to PosixFiles, and the process kills itself
// (SIGKILL, which nothing can catch) before the call with a given index, or halfway through the
// bytes of a write to a given file; or it pauses there, for another process to look meanwhile. It
// also keeps the names of the steps that ran.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/posix_files.h"

namespace tavimo::testing {

class KillingFiles final : public platform::Files {
 public:
  std::optional<std::size_t> killBefore;       // the call with this index never runs
  std::optional<std::string> killMidWriteOf;   // a write to this file stops halfway
  std::optional<std::string> pauseMidWriteOf;  // a write to this file waits halfway...
  std::chrono::milliseconds pause{0};          // ...this long,
  int pausedSignal = -1;  // ...once it has written a byte to this descriptor (a pipe), if set
  std::vector<std::string> steps;

  std::string resolveLinks(const std::string& path) override { return disk_.resolveLinks(path); }
  void readChunks(const std::string& path,
                  const std::function<bool(std::string_view)>& consume) override {
    step("readChunks");
    disk_.readChunks(path, consume);
  }
  bool mayWrite(const std::string& path) override { return disk_.mayWrite(path); }
  bool exists(const std::string& path) override { return disk_.exists(path); }
  std::string userDataHome() override { return disk_.userDataHome(); }
  void makeFolders(const std::string& folder) override {
    step("makeFolders");
    disk_.makeFolders(folder);
  }
  void checkWritable(const std::string& path) override {
    step("checkWritable");
    disk_.checkWritable(path);
  }
  void removeLeftovers(const std::string& target) override {
    step("removeLeftovers");
    disk_.removeLeftovers(target);
  }
  platform::OutputFile createNew(const std::string& target) override {
    step("createNew");
    return disk_.createNew(target);
  }
  void keepIdentity(platform::OutputFile& file, const std::string& target) override {
    step("keepIdentity");
    disk_.keepIdentity(file, target);
  }
  platform::OutputFile openInPlace(const std::string& target, std::uint64_t length) override {
    step("openInPlace");
    return disk_.openInPlace(target, length);
  }
  void write(platform::OutputFile& file, std::string_view bytes) override {
    step("write");
    if (killMidWriteOf == file.path) {
      disk_.write(file, bytes.substr(0, bytes.size() / 2));
      ::raise(SIGKILL);
    }
    if (pauseMidWriteOf == file.path) {
      disk_.write(file, bytes.substr(0, bytes.size() / 2));
      if (pausedSignal >= 0 && ::write(pausedSignal, "p", 1) != 1) ::raise(SIGKILL);
      std::this_thread::sleep_for(pause);
      disk_.write(file, bytes.substr(bytes.size() / 2));
      return;
    }
    disk_.write(file, bytes);
  }
  void truncate(platform::OutputFile& file, std::uint64_t length) override {
    step("truncate");
    disk_.truncate(file, length);
  }
  void flush(platform::OutputFile& file) override {
    step("flush");
    disk_.flush(file);
  }
  void close(platform::OutputFile& file) override {
    step("close");
    disk_.close(file);
  }
  void rename(platform::OutputFile& file, const std::string& to) override {
    step("rename");
    disk_.rename(file, to);
  }
  bool renameNew(platform::OutputFile& file, const std::string& to) override {
    step("renameNew");
    return disk_.renameNew(file, to);
  }
  void remove(platform::OutputFile& file) override {
    step("remove");
    disk_.remove(file);
  }
  void flushFolder(const std::string& path) override {
    step("flushFolder");
    disk_.flushFolder(path);
  }
  std::string absolutePath(const std::string& path) override { return disk_.absolutePath(path); }
  std::string userStateHome() override { return disk_.userStateHome(); }
  platform::FileState fileState(const std::string& path) override { return disk_.fileState(path); }
  std::vector<platform::StateHome> stateHomesFor(const std::string& target) override {
    return disk_.stateHomesFor(target);
  }
  void makeStateFolder(const std::string& folder, platform::StateOwner owner) override {
    step("makeStateFolder");
    disk_.makeStateFolder(folder, owner);
  }
  std::optional<std::string> readOwnStateFile(const std::string& path, std::uint64_t limit,
                                              platform::StateOwner owner) override {
    step("readOwnStateFile");
    return disk_.readOwnStateFile(path, limit, owner);
  }
  platform::FileLock lockFile(const std::string& path) override {
    step("lockFile");
    return disk_.lockFile(path);
  }
  void unlockFile(platform::FileLock& lock) override { disk_.unlockFile(lock); }
  void notice(const std::string& text) override { disk_.notice(text); }
  platform::OutputFile createPrivate(const std::string& target,
                                     platform::StateOwner owner) override {
    step("createPrivate");
    return disk_.createPrivate(target, owner);
  }
  void removeFile(const std::string& path) override {
    step("removeFile");
    disk_.removeFile(path);
  }

 private:
  void step(const char* name) {
    // The size before the append is the index of the call about to run; appending first would kill
    // one call too early. The name is also recorded for a call that then throws.
    if (killBefore == steps.size()) ::raise(SIGKILL);
    steps.emplace_back(name);
  }
  platform::PosixFiles disk_;

 public:
  platform::PosixFiles& disk() { return disk_; }
};

}  // namespace tavimo::testing
