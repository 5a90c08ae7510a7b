#pragma once
// The words of one line as a POSIX shell splits a simple command, without any expansion: blanks
// part words; '...' keeps everything inside as it is; "..." keeps everything but a backslash
// before $ ` " or \, which stands for that character; a backslash outside quotes keeps the next
// character; a word that starts with # starts a comment to the line's end. $, ` , *, ~ and the
// like are plain characters.

#include <string>
#include <string_view>
#include <vector>

namespace tavimo::chart_tool {

struct ShellWords {
  std::vector<std::string> words;
  std::string error;  // when the line cannot be split: a quote not closed, a backslash at its end
};

ShellWords splitShellWords(std::string_view line);

}  // namespace tavimo::chart_tool
