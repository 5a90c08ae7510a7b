#pragma once
// The files seam over the POSIX calls: the program's disk.

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/posix/inode_flags.h"

namespace tavimo::platform {

// The POSIX calls.
class PosixFiles final : public Files {
 public:
  // `inodeFlags`: the calls for the inode flags a save's new file takes on. `program`: the name
  // that starts the lines of notice() on standard error.
  explicit PosixFiles(InodeFlags& inodeFlags = systemInodeFlags(), std::string program = "tavimo");
  explicit PosixFiles(std::string program) : PosixFiles(systemInodeFlags(), std::move(program)) {}

  // How long lockFile waits for another copy's lock before it fails: 5 seconds unless set.
  void setLockPatience(std::chrono::milliseconds patience) { lockPatience_ = patience; }
  // Whether a new file is made without a name (O_TMPFILE) and linked in at the rename, where the
  // file system allows; when not (or where it does not), it is made under its hidden name at
  // once, as on a file system without O_TMPFILE.
  void setUnnamedNewFiles(bool unnamed) { unnamedNewFiles_ = unnamed; }
  // Where a user's home folder is (their password entry's unless set): where root leaves the
  // journal of a write in place of that user's file.
  void setHomeOf(std::function<std::string(std::uint32_t user)> homeOf) {
    homeOf_ = std::move(homeOf);
  }

  std::string resolveLinks(const std::string& path) override;
  void readChunks(const std::string& path,
                  const std::function<bool(std::string_view chunk)>& consume) override;
  bool mayWrite(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::string userDataHome() override;
  void makeFolders(const std::string& folder) override;
  void checkWritable(const std::string& path) override;
  void removeLeftovers(const std::string& target) override;
  OutputFile createNew(const std::string& target) override;
  void keepIdentity(OutputFile& file, const std::string& target) override;
  OutputFile openInPlace(const std::string& target, std::uint64_t length) override;
  void write(OutputFile& file, std::string_view bytes) override;
  void truncate(OutputFile& file, std::uint64_t length) override;
  void flush(OutputFile& file) override;
  void close(OutputFile& file) override;
  void rename(OutputFile& file, const std::string& to) override;
  bool renameNew(OutputFile& file, const std::string& to) override;
  void remove(OutputFile& file) override;
  void flushFolder(const std::string& path) override;
  std::string absolutePath(const std::string& path) override;
  std::string userStateHome() override;
  FileState fileState(const std::string& path) override;
  std::vector<StateHome> stateHomesFor(const std::string& target) override;
  void makeStateFolder(const std::string& folder, StateOwner owner) override;
  std::optional<std::string> readOwnStateFile(const std::string& path, std::uint64_t limit,
                                              StateOwner owner) override;
  OutputFile createPrivate(const std::string& target, StateOwner owner) override;
  void removeFile(const std::string& path) override;
  FileLock lockFile(const std::string& path) override;
  void unlockFile(FileLock& lock) override;
  void notice(const std::string& text) override;

 private:
  // A new file beside `target` in the open folder `folder` (-1: by its path), 0600 when
  // `private` and not made for a file that exists (then the target's owner, group and flags).
  OutputFile makeNew(const std::string& target, bool isPrivate, int folder);

  InodeFlags& inodeFlags_;
  std::string program_;
  std::chrono::milliseconds lockPatience_{5000};
  bool unnamedNewFiles_ = true;
  std::function<std::string(std::uint32_t)> homeOf_;
  std::set<std::string> noticed_;  // each thing passed over is told once
};

}  // namespace tavimo::platform
