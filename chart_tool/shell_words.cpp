#include "chart_tool/shell_words.h"

namespace tavimo::chart_tool {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

ShellWords splitShellWords(std::string_view line) {
  ShellWords result;
  std::string word;
  bool inWord = false;  // a word has started, perhaps an empty one ('' or "")
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (isBlank(c)) {
      if (inWord) result.words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '\\') {
      // A line continued on the next would make one job of two lines: refused instead.
      if (++i == line.size()) return {{}, "a backslash ends the line"};
      word += line[i];
      inWord = true;
    } else if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) return {{}, "a single quote is not closed"};
      word.append(line.substr(i + 1, end - i - 1));
      i = end;
      inWord = true;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == line.size()) return {{}, "a double quote is not closed"};
        if (line[i] == '"') break;
        const bool escape = line[i] == '\\' && i + 1 < line.size() &&
                            std::string_view("$`\"\\").find(line[i + 1]) != std::string_view::npos;
        if (escape) ++i;
        word += line[i];
      }
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) result.words.push_back(std::move(word));
  return result;
}

}  // namespace tavimo::chart_tool
