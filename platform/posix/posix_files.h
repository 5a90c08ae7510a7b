#pragma once
// The files seam over the POSIX calls: the program's disk.

#include "platform/files.h"
#include "platform/posix/inode_flags.h"

namespace tavimo::platform {

// The POSIX calls.
class PosixFiles final : public Files {
 public:
  // `inodeFlags`: the calls for the inode flags a save's new file takes on.
  explicit PosixFiles(InodeFlags& inodeFlags = systemInodeFlags());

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
  FileIdentity identify(const std::string& path) override;
  OutputFile createPrivate(const std::string& target) override;
  void removeFile(const std::string& path) override;

 private:
  InodeFlags& inodeFlags_;
};

}  // namespace tavimo::platform
