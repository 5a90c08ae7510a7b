#pragma once
// The help pages as the sources hold them (help/pages, UTF-8), read by the tests that check what a
// page says against what the program does: a page, one of its parts, the texts of its tags.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace tavimo::testing {

// The bytes of help/pages/NAME; a missing page fails the test that reads it.
inline std::string helpPage(const std::string& name) {
  const std::string path = std::string(TAVIMO_SOURCE_DIR) + "/help/pages/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

// The part of a page from the tag with id="ID" to the next heading, or to the page's end.
inline std::string helpPart(const std::string& page, const std::string& id) {
  const auto at = page.find("id=\"" + id + "\"");
  EXPECT_NE(at, std::string::npos) << "no part " << id;
  if (at == std::string::npos) return "";
  const auto end = page.find("<h", page.find('>', at));
  return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A piece of a page as a reader sees it: tags left out, the entities the pages use written out.
inline std::string readerText(std::string html) {
  html = std::regex_replace(html, std::regex("<[^>]*>"), "");
  for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (auto at = html.find(entity); at != std::string::npos; at = html.find(entity, at + 1))
      html.replace(at, entity.size(), character);
  }
  return html;
}

// The reader's texts of every element <TAG class="CLASS"> of a piece of a page, in order.
inline std::vector<std::string> textsOfClass(const std::string& html, const std::string& tag,
                                             const std::string& cls) {
  std::vector<std::string> out;
  const std::regex element("<" + tag + " class=\"" + cls + "\">([^<]*)</" + tag + ">");
  for (std::sregex_iterator it(html.begin(), html.end(), element), end; it != end; ++it)
    out.push_back(readerText((*it)[1]));
  return out;
}

}  // namespace tavimo::testing
