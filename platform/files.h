#pragma once
// Whole files on the disk: reading one, and the steps of replacing one safely (a new file in the
// same folder, written, flushed to the disk, then renamed over the old one). Every failure throws
// RuntimeError with the path and the system's reason; the user sees only the error stop.

#include <string>
#include <string_view>

namespace tavimo::platform {

// A file made by Files::createNew, open for writing until closed.
struct NewFile {
  std::string path;  // in the folder of the file it will replace
  int handle = -1;   // the implementation's own; -1 once closed
};

class Files {
 public:
  virtual ~Files() = default;

  // The file a path names in the end: a symbolic link's target, so that a save replaces the file
  // the user keeps and not the link to it. The path itself when it is no link.
  virtual std::string resolveLinks(const std::string& path) { return path; }

  // The whole content of an existing file. Never creates it.
  virtual std::string readAll(const std::string& path) = 0;

  // Throws when the file exists but cannot be opened for writing (a read-only file or medium).
  // A missing file passes: the replacement will create it. The file is left unchanged.
  virtual void checkWritable(const std::string& path) = 0;

  // A new, empty file in the folder of `target`, under a name no file had: it never opens an
  // existing file or follows a symbolic link. When `target` exists the new file gets its
  // permission bits.
  virtual NewFile createNew(const std::string& target) = 0;
  // Writes all bytes (a short write counts as a failure: a full disk).
  virtual void write(NewFile& file, std::string_view bytes) = 0;
  // Forces what was written onto the disk (fsync).
  virtual void flush(NewFile& file) = 0;
  // Closes the file; `handle` is -1 afterwards even when closing fails.
  virtual void close(NewFile& file) = 0;

  // Puts `from` in the place of `to` in one step; `to` never exists half-written.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  virtual void remove(const std::string& path) = 0;
  // Forces the folder's entries (a rename) of the folder holding `path` onto the disk.
  virtual void flushFolder(const std::string& path) = 0;
};

// The POSIX calls.
class PosixFiles final : public Files {
 public:
  std::string resolveLinks(const std::string& path) override;
  std::string readAll(const std::string& path) override;
  void checkWritable(const std::string& path) override;
  NewFile createNew(const std::string& target) override;
  void write(NewFile& file, std::string_view bytes) override;
  void flush(NewFile& file) override;
  void close(NewFile& file) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
  void flushFolder(const std::string& path) override;
};

}  // namespace tavimo::platform
