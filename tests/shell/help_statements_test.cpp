// What the help's pages say about the main form and its messages, read from the pages and tried on
// the real form: the years of Reiwa as the date entry page tells a user to enter them, and every
// message the messages page quotes.

#include <QLineEdit>
#include <regex>
#include <set>

#include "forms/forms.h"
#include "records/data_file.h"
#include "shell/error_stop.h"
#include "shell/main_form_fixture.h"
#include "shell/save_conflict_message.h"
#include "support/help_pages.h"

namespace tavimo::testing {
namespace {

class HelpStatementsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    files.put("/opt/tavimo/tavimo.dat", records::formatDataFile({}));
    startUp();
    loop.pass();
  }
  // 表示 with the birth date and the display month typed into the boxes, each year counted in
  // the era of its radio button (clicked first, as a user does).
  void draw(core::EraCode birthEra, const char* birthYear, core::EraCode displayEra,
            const char* displayYear) {
    click(forms::eraButton(birthEra));
    click(forms::eraButton(displayEra));
    runPasses();
    type(forms::box::kBirthYear, birthYear);
    type(forms::box::kBirthMonth, "1");
    type(forms::box::kBirthDay, "1");
    type(forms::box::kDisplayYear, displayYear);
    type(forms::box::kDisplayMonth, "1");
    click(forms::main::kShowButton);
    runPasses();
  }
  // Every line of every message box shown so far.
  std::set<std::string> shownLines() const {
    std::set<std::string> lines;
    for (const platform::MessageBox& box : asked) {
      std::size_t from = 0;
      for (std::size_t end; (end = box.text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.insert(box.text.substr(from, end - from));
      lines.insert(box.text.substr(from));
    }
    return lines;
  }
};

constexpr core::EraCode kBirthWestern = 1, kBirthHeisei = 2;
constexpr core::EraCode kDisplayWestern = 6, kDisplayHeisei = 7;

struct ReiwaYear {
  int reiwa, western, heisei;
};

// The years of Reiwa the date entry page gives as examples: "令和9年（2027年）は平成39".
std::vector<ReiwaYear> reiwaExamples(const std::string& part) {
  std::vector<ReiwaYear> out;
  const std::regex example("令和(元|[0-9]+)年（([0-9]+)年）は平成([0-9]+)");
  for (std::sregex_iterator it(part.begin(), part.end(), example), end; it != end; ++it) {
    const std::string reiwa = (*it)[1];
    out.push_back({reiwa == "元" ? 1 : std::stoi(reiwa), std::stoi((*it)[2]), std::stoi((*it)[3])});
  }
  return out;
}

// Each year of Reiwa the page gives is the Western year it names, and entered as the page says
// (in Heisei, or in the Western calendar) it draws that year, as the birth year and as the
// display year alike.
TEST_F(HelpStatementsTest, AYearOfReiwaEnteredAsTheDatesPageSaysDrawsThatYear) {
  const std::string part = helpPart(helpPage("dates.htm"), "reiwa");
  std::vector<ReiwaYear> years = reiwaExamples(part);
  ASSERT_GE(years.size(), 3u) << part;
  // The table's example: the year to type after each button.
  std::smatch row;
  ASSERT_TRUE(std::regex_search(part, row,
                                std::regex("例：令和([0-9]+)年</th></tr>\n"
                                           "<tr><td>西暦</td><td>令和の年＋([0-9]+)</td><td>西暦 "
                                           "([0-9]+)</td></tr>\n"
                                           "<tr><td>平成</td><td>令和の年＋([0-9]+)</td><td>平成 "
                                           "([0-9]+)（([0-9]+)年）</td></tr>")))
      << part;
  const ReiwaYear table{std::stoi(row[1]), std::stoi(row[3]), std::stoi(row[5])};
  EXPECT_EQ(table.reiwa + std::stoi(row[2]), table.western);
  EXPECT_EQ(table.reiwa + std::stoi(row[4]), table.heisei);
  EXPECT_EQ(std::stoi(row[6]), table.western);
  years.push_back(table);

  for (const ReiwaYear& y : years) {
    SCOPED_TRACE("令和" + std::to_string(y.reiwa));
    EXPECT_EQ(y.western - y.reiwa, 2018);  // 令和元年 is 2019
    EXPECT_EQ(y.heisei - y.reiwa, 30);
    const std::string heisei = std::to_string(y.heisei), western = std::to_string(y.western);
    draw(kBirthWestern, "1985", kDisplayHeisei, heisei.c_str());
    EXPECT_EQ(box(forms::box::kDisplayYear), heisei);  // not emptied: accepted
    EXPECT_EQ(program.state.displayYear, float(y.western));
    draw(kBirthHeisei, heisei.c_str(), kDisplayWestern, western.c_str());
    EXPECT_EQ(box(forms::box::kBirthYear), heisei);
    EXPECT_EQ(program.state.birthYear, float(y.western));
    EXPECT_EQ(program.state.displayYear, float(y.western));
  }
}

// The last year of Reiwa the page says Heisei reaches is the last one its two digits hold.
TEST_F(HelpStatementsTest, HeiseiReachesTheYearOfReiwaThePageSays) {
  std::smatch last;
  const std::string part = helpPart(helpPage("dates.htm"), "reiwa");
  ASSERT_TRUE(
      std::regex_search(part, last, std::regex("平成([0-9]+)（令和([0-9]+)年、([0-9]+)年）まで")))
      << part;
  const std::string heisei = last[1];
  draw(kBirthWestern, "1985", kDisplayHeisei, heisei.c_str());
  EXPECT_EQ(program.state.displayYear, float(std::stoi(last[3])));
  EXPECT_EQ(std::stoi(last[3]) - std::stoi(last[2]), 2018);
  type(forms::box::kDisplayYear, (heisei + "9").c_str());  // a digit more is not taken
  EXPECT_EQ(box(forms::box::kDisplayYear), heisei);
}

// Every message the messages page quotes is a line of a message box the program shows: the
// questions, the notices and the error stop's.
TEST_F(HelpStatementsTest, EveryMessageThePageQuotesIsOneTheProgramShows) {
  // A menu item chosen, or the day list's 保存 pressed: the handler the runtime would run.
  const auto run = [this](const std::string& handlerName) {
    const platform::Handler* handler = program.handlers.find(handlerName);
    ASSERT_NE(handler, nullptr) << handlerName;
    (*handler)(*form);
  };
  const auto choose = [&run](std::string_view item) { run(forms::onMenuItem(item)); };
  // The notices before the first chart.
  choose(forms::main::kCalendarItem);
  choose(forms::main::kPartnerItem);
  run(forms::onDayListSave());
  // The month after 9999-12, which 翌月 reaches.
  type(forms::box::kBirthYear, "9000");
  type(forms::box::kBirthMonth, "1");
  type(forms::box::kBirthDay, "1");
  type(forms::box::kDisplayYear, "9999");
  type(forms::box::kDisplayMonth, "12");
  click(forms::main::kShowButton);
  click(forms::main::kNextMonthButton);
  runPasses();
  ASSERT_EQ(program.state.displayYear, 10000.0f);
  choose(forms::main::kCalendarItem);
  // The questions, each answered キャンセル.
  click(forms::main::kClearButton);
  click(forms::main::kExitButton);
  click(forms::main::kBirthdayDataButton);
  runPasses();
  platform::qt::QtForm* data = runtime.qtForm(forms::kBirthdayFormName);
  ASSERT_NE(data, nullptr);
  for (std::string_view control : {forms::data::row(2).mark, forms::data::kClearButton}) {
    QWidget* w = data->control(control);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  runPasses();
  // Two windows' saves of one record, told to each.
  shell::tellOverriddenRecords(program, {2});
  shell::tellLostRecords(program, {2});
  EXPECT_THROW(shell::errorStop(program), platform::ProgramEnded);

  const std::set<std::string> shown = shownLines();
  const std::vector<std::string> quoted = textsOfClass(helpPage("error.htm"), "td", "msg");
  std::vector<std::string> all = quoted;
  for (const std::string& t : textsOfClass(helpPage("error.htm"), "span", "msg")) all.push_back(t);
  ASSERT_GE(quoted.size(), 6u);
  for (const std::string& text : all) EXPECT_TRUE(shown.count(text)) << text;
  // The outcomes of the two windows' saves, quoted in its words.
  const std::string page = helpPage("error.htm");
  for (const char* outcome :
       {"こちらの内容で保存しました。", "他のウィンドウの内容で保存されています。"}) {
    EXPECT_TRUE(shown.count(outcome)) << outcome;
    EXPECT_NE(page.find(std::string("「") + outcome + "」"), std::string::npos) << outcome;
  }
}

}  // namespace
}  // namespace tavimo::testing
