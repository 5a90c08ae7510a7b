#pragma once
// Writing a program's output to a path the user names. A regular file (or one that does not exist
// yet) is replaced safely; a device, a FIFO or a socket is written where it is and never replaced
// by a regular file; "-" is standard output. A symbolic link that points to no file and a folder
// are refused, with nothing created.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tavimo::platform {

// What a path names in the end, symbolic links followed.
enum class NodeKind { Missing, Regular, Folder, Special };

struct PathNode {
  NodeKind kind = NodeKind::Missing;
  bool link = false;  // the path itself is a symbolic link
};

// How an output reaches the path: the steps of a safe replacement, opened where it is, standard
// output, or not at all.
enum class OutputWay { Replace, InPlace, StandardOutput, RefuseDanglingLink, RefuseFolder };

// The outputs that are no regular file: the system's side of writeOutput.
class Outputs {
 public:
  virtual ~Outputs() = default;

  // What `path` names, links followed. Throws RuntimeError when that cannot be told (a folder on
  // the way that may not be searched, a loop of links) or when a link on the way belongs to
  // another user than this one or root: such a link is never followed, to write an output.
  virtual PathNode examine(const std::string& path) = 0;

  // Opens the existing device, FIFO or socket at `path` for writing, without creating or
  // truncating anything (a FIFO waits for its reader, as a shell's redirection does), writes all
  // bytes and closes it. Every write and the close are checked; a regular file found there is
  // refused. Throws RuntimeError with the path and the system's reason.
  virtual void writeInPlace(const std::string& path, std::string_view bytes) = 0;

  // Writes all bytes to standard output, with the same checks.
  virtual void writeStandardOutput(std::string_view bytes) = 0;
  // True when standard output is a terminal, where binary bytes would garble the screen.
  virtual bool standardOutputIsTerminal() { return false; }
};

// The way for `path`; asks `outputs` what the path names unless it is "-".
OutputWay chooseOutputWay(const std::string& path, Outputs& outputs);

// Writes `bytes` to `path` the way chooseOutputWay gives: replaceFile through `files`, or in place
// or to standard output through `outputs`. Throws RuntimeError on a refusal or a failure; a
// replaced file is then as it was.
void writeOutput(Files& files, Outputs& outputs, const std::string& path, std::string_view bytes);

}  // namespace tavimo::platform
