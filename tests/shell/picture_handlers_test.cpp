// 印刷 and 画像として保存 from the chart's menu, with the real runtime: the header made from the
// chart on the screen, the picture written in the format of the file type chosen, that type
// proposed again by the next save.

#include "shell/picture_handlers.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "chart/frame.h"
#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

class PictureHandlersTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    runtime.setSaveResponder(
        [this](platform::Form*, const platform::SaveRequest& request, const std::string&) {
          requests.push_back(request);
          std::optional<platform::SaveChoice> a;
          if (!choices.empty()) a = choices.front(), choices.pop_front();
          return a;
        });
    runtime.setPrintResponder([this](QPrintPreviewDialog&, QPrinter& printer) {
      printed.push_back(printer.docName().toStdString());
    });
    startUp();
    loop.pass();
  }
  void fromTheMenu(const std::string& event) {
    const platform::Handler* handler = program.handlers.find(event);
    ASSERT_NE(handler, nullptr) << event;
    (*handler)(*form);
  }
  std::string written(const std::string& path) {
    return files.disk.count(path) ? files.disk[path].data : "";
  }

  std::deque<platform::SaveChoice> choices;
  std::vector<platform::SaveRequest> requests;
  std::vector<std::string> printed;  // the print jobs' names
};

TEST_F(PictureHandlersTest, TheHeaderNamesTheShownChart) {
  struct Case {
    const char* name;
    std::string_view era;  // the display year's era button
    const char* year;
    const char* header;
    const char* document;
  };
  for (const Case& c : {
           Case{"山田花子", forms::eraButton(6), "2024", "山田花子　1985年3月15日生　2024年3月",
                "山田花子-2024-03"},
           Case{"", forms::eraButton(6), "2024", "1985年3月15日生　2024年3月", "tavimo-2024-03"},
           // A display year in Heisei is drawn, and headed, in the Western calendar.
           Case{"Sato", forms::eraButton(7), "5", "Sato　1985年3月15日生　1993年3月",
                "Sato-1993-03"},
       }) {
    SCOPED_TRACE(c.header);
    click(c.era);
    runPasses();
    showChart(c.name, c.year, "3");
    EXPECT_EQ(shell::printHeader(program), c.header);
    printed.clear();
    fromTheMenu(forms::onMenuItem(forms::main::kPrintItem));
    EXPECT_EQ(printed, std::vector<std::string>{c.document});
  }
}

TEST_F(PictureHandlersTest, WithoutAChartTheSurfaceIsPrintedUnderTheProgramsName) {
  EXPECT_EQ(shell::printHeader(program), "Tavimo");
  fromTheMenu(forms::onMenuItem(forms::main::kPrintItem));
  EXPECT_EQ(printed, std::vector<std::string>{"tavimo"});
  showChart("Sato", "2024", "3");
  answers = {platform::Answer::Ok};
  click(forms::main::kClearButton);  // クリア
  runPasses();
  EXPECT_EQ(shell::printHeader(program), "Tavimo");
}

TEST_F(PictureHandlersTest, TheFileTypeChosenGivesTheFormatAndIsProposedNext) {
  showChart("Sato", "2024", "3");
  struct Case {
    int filter;
    std::string path, signature;
  };
  const std::vector<Case> cases = {{1, "/home/u/a.svg", "<?xml"},
                                   {2, "/home/u/b.pdf", "%PDF"},
                                   {0, "/home/u/c.png", "\x89PNG\r\n\x1a\n"}};
  for (const Case& c : cases) choices.push_back({c.path, c.filter});
  for (size_t i = 0; i < cases.size(); ++i) fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].caption, "画像として保存");
  EXPECT_EQ(requests[0].filters,
            (std::vector<std::string>{"PNG 画像 (*.png)", "SVG 画像 (*.svg)", "PDF (*.pdf)"}));
  // The first save proposes PNG, each later one what the one before it chose.
  EXPECT_EQ(requests[0].filter, 0);
  EXPECT_EQ(requests[0].fileName, "Sato-2024-03.png");
  EXPECT_EQ(requests[1].filter, 1);
  EXPECT_EQ(requests[1].fileName, "Sato-2024-03.svg");
  EXPECT_EQ(requests[2].filter, 2);
  EXPECT_EQ(requests[2].fileName, "Sato-2024-03.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(written(c.path).rfind(c.signature, 0), 0u);
  }
  EXPECT_NE(written("/home/u/a.svg").find("<svg"), std::string::npos);
  // The PNG is the surface as it shows, with its caption: the same bytes as the form's picture.
  EXPECT_EQ(written("/home/u/c.png"), form->pictureBytes(platform::PictureFormat::Png, 1));
}

QImage imageOf(const std::string& png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
}

// The rows of `a` and `b` from `top` to `bottom` (not included) that differ.
std::vector<int> rowsThatDiffer(const QImage& a, const QImage& b, int top, int bottom) {
  std::vector<int> rows;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// A saved or copied picture says whose chart and which month where the window's controls stand,
// in the printed page's words; the chart on the screen keeps that band empty, and once the chart
// is cleared away the pictures have no caption either.
TEST_F(PictureHandlersTest, SavedAndCopiedPicturesSayWhoseChartAndWhichMonth) {
  showChart("山田花子", "2024", "3");
  const std::string header = "山田花子　1985年3月15日生　2024年3月";
  ASSERT_EQ(shell::printHeader(program), header);
  choices = {{"/home/u/c.png", 0}, {"/home/u/c.svg", 1}, {"/home/u/c.pdf", 2}};
  for (int i = 0; i < 3; ++i) fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));

  const QImage saved = imageOf(written("/home/u/c.png")), shown = form->picture();
  ASSERT_EQ(saved.size(), shown.size());
  // Only the caption's row of the top band differs from the screen, in the caption's black.
  EXPECT_EQ(rowsThatDiffer(saved, shown, chart::kPictureTop, saved.height()), std::vector<int>{});
  const std::vector<int> captionRows = rowsThatDiffer(saved, shown, 0, chart::kPictureTop);
  ASSERT_FALSE(captionRows.empty());
  EXPECT_GE(captionRows.front(), 8);
  EXPECT_LT(captionRows.back(), 8 + 16);
  for (int x = 0; x < saved.width(); ++x) {
    if (saved.pixel(x, captionRows.front()) != shown.pixel(x, captionRows.front())) {
      EXPECT_EQ(QColor(saved.pixel(x, captionRows.front())), QColor(0, 0, 0)) << x;
    }
  }
  for (int x = 0; x < shown.width(); ++x)
    ASSERT_EQ(QColor(shown.pixel(x, 12)), QColor(192, 192, 192)) << "the screen's band, at " << x;

  // The vector pictures hold it as one text.
  EXPECT_NE(written("/home/u/c.svg").find(">" + header + "</text>"), std::string::npos);
  EXPECT_EQ(written("/home/u/c.pdf").rfind("%PDF", 0), 0u);

  // The menu's コピー puts the saved picture on the clipboard.
  QMenu menu;
  form->addSurfaceActions(menu);
  menu.actions()[0]->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            saved.convertToFormat(QImage::Format_RGB32));

  answers = {platform::Answer::Ok};
  click(forms::main::kClearButton);  // クリア
  runPasses();
  choices = {{"/home/u/cleared.png", 0}};
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));
  EXPECT_EQ(written("/home/u/cleared.png"), form->pngBytes());
}

TEST_F(PictureHandlersTest, ANameThatEndsInATypeGivesThatType) {
  showChart("Sato", "2024", "3");
  choices = {{"/home/u/typed.SVG", 0}, {"/home/u/typed.txt", 2}, {"/home/u/next", 0}};
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));  // PNG chosen, .SVG typed
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));  // PDF chosen, an extension of no type
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));
  EXPECT_EQ(written("/home/u/typed.SVG").rfind("<?xml", 0), 0u);
  EXPECT_EQ(written("/home/u/typed.txt").rfind("%PDF", 0), 0u);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].filter, 1);  // what the first save wrote
  EXPECT_EQ(requests[2].filter, 2);
}

TEST_F(PictureHandlersTest, ACancelledSaveWritesNothingAndKeepsTheType) {
  choices = {{"/home/u/a.pdf", 2}};
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));  // no chart yet: the surface as it shows
  EXPECT_EQ(requests.back().fileName, "tavimo.png");
  EXPECT_EQ(written("/home/u/a.pdf").rfind("%PDF", 0), 0u);
  const auto before = files.disk.size();
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));  // cancelled
  EXPECT_EQ(files.disk.size(), before);
  fromTheMenu(forms::onMenuItem(forms::main::kSaveItem));  // cancelled again: still PDF proposed
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].filter, 2);
  EXPECT_EQ(requests[2].filter, 2);
  EXPECT_EQ(requests[2].fileName, "tavimo.pdf");
}

TEST_F(PictureHandlersTest, AFileThatCannotBeWrittenIsARuntimeError) {
  showChart("Sato", "2024", "3");
  choices = {{"/home/u/a.png", 0}};
  files.failing = FileStep::Write;
  EXPECT_THROW(fromTheMenu(forms::onMenuItem(forms::main::kSaveItem)), platform::RuntimeError);
  EXPECT_EQ(written("/home/u/a.png"), "");  // no partial file
}

}  // namespace
}  // namespace tavimo::testing
