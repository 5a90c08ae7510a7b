#pragma once
// Following symbolic links by the rule the kernel keeps for sticky folders (protected_symlinks),
// here applied in every folder: a link is followed only when it belongs to the user who runs the
// program or to root. Another user's link could otherwise lead a program run by root to any file
// of root's, to be read as records or replaced by an output.

#include <sys/types.h>

#include <string>

namespace tavimo::platform {

struct FollowedPath {
  std::string path;    // the path with the links on its way followed, as far as the walk got
  bool whole = false;  // the walk got to the end: every part exists and `path` holds no link
  bool link = false;   // a link was followed on the way
};

// The name of the user `uid`, or "uid N" when the system has none for it.
std::string userName(uid_t uid);

// Walks `path` part by part and follows each link on the way, the links a link leads to
// included. Throws LinkRefused naming the link and its owner when one belongs to another user,
// and RuntimeError on a loop of links. A part that is missing or cannot be looked at ends the
// walk (the rest is kept as it is written, for the step that uses the path to report); so does a
// link whose text names no path (the system's own links in /proc, such as /dev/stdout's, which
// the system follows).
FollowedPath followOwnLinks(const std::string& path);

// open(2) of `path` with its links followed by the rule above. Where the walk got to the end, the
// open follows no link at all, so that a link put on the way meanwhile fails it (ELOOP).
int openThroughOwnLinks(const std::string& path, int flags);

}  // namespace tavimo::platform
