// The save dialog of the Qt runtime through its seam: the folder proposed is the one of the last
// answer, for the rest of the session; a cancel changes nothing.

#include <gtest/gtest.h>

#include <QDir>

#include "platform/errors.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

TEST(SaveDialog, ProposesTheFolderOfTheLastAnswer) {
  QtFormRuntime runtime;
  std::vector<std::string> proposed;
  std::vector<std::optional<SaveChoice>> answers = {
      SaveChoice{"/srv/pictures/march.svg", 1}, std::nullopt, SaveChoice{"/tmp/x/a.pdf", 2}, {}};
  size_t next = 0;
  runtime.setSaveResponder([&](Form*, const SaveRequest&, const std::string& path) {
    proposed.push_back(path);
    return answers[next++];
  });
  SaveRequest request{
      "画像として保存", {"PNG 画像 (*.png)", "SVG 画像 (*.svg)", "PDF (*.pdf)"}, 0, "chart.png"};
  const auto first = runtime.askSavePath(nullptr, request);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->filter, 1);
  EXPECT_FALSE(runtime.askSavePath(nullptr, request));  // cancelled: the folder stays
  EXPECT_TRUE(runtime.askSavePath(nullptr, request));
  EXPECT_FALSE(runtime.askSavePath(nullptr, request));
  const std::vector<std::string> expected = {QDir::home().filePath("chart.png").toStdString(),
                                             "/srv/pictures/chart.png", "/srv/pictures/chart.png",
                                             "/tmp/x/chart.png"};
  EXPECT_EQ(proposed, expected);
}

TEST(SaveDialog, NeedsAFileType) {
  QtFormRuntime runtime;
  runtime.setSaveResponder([](Form*, const SaveRequest&, const std::string&) {
    return std::optional<SaveChoice>(SaveChoice{"/tmp/a", 0});
  });
  EXPECT_THROW(runtime.askSavePath(nullptr, SaveRequest{"保存", {}, 0, "a"}), RuntimeError);
}

}  // namespace
}  // namespace tavimo::platform::qt
