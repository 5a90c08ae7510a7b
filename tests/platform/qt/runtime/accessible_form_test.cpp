// The Qt forms as a screen reader's bridge sees them (Qt's accessibility interfaces, which the
// AT-SPI bridge serves): names, labels, roles, the era groups' panels, and the picture's name and
// description, with the window's pixels and the mouse's targets as they were.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "forms/forms.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

class AccessibleForm : public ::testing::Test {
 protected:
  void SetUp() override {
    installFontSubstitutions();
    runtime.setHandlers(&handlers);
    form = &static_cast<QtForm&>(runtime.createForm(forms::mainForm()));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }

  static QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
  QAccessibleInterface* of(std::string_view control) const { return of(form->control(control)); }

  static QStringList labelsOf(QAccessibleInterface* a) {
    QStringList names;
    for (const auto& [label, relation] : a->relations(QAccessible::Label))
      names << label->text(QAccessible::Name);
    names.sort();
    return names;
  }

  // The names of the lines a chart holds, top to bottom.
  static QStringList linesOf(QAccessibleInterface* chart) {
    QStringList lines;
    for (int i = 0; i < chart->childCount(); ++i) {
      EXPECT_EQ(chart->child(i)->role(), QAccessible::StaticText);
      lines << chart->child(i)->text(QAccessible::Name);
    }
    return lines;
  }

  // The interfaces under the window with this role.
  std::vector<QAccessibleInterface*> childrenWithRole(QAccessible::Role role) const {
    std::vector<QAccessibleInterface*> found;
    QAccessibleInterface* window = of(form);
    for (int i = 0; i < window->childCount(); ++i)
      if (window->child(i)->role() == role) found.push_back(window->child(i));
    return found;
  }

  QtFormRuntime runtime;
  HandlerTable handlers;
  QtForm* form = nullptr;
};

TEST_F(AccessibleForm, TheWindowsAreFramesNamedByTheirTitles) {
  EXPECT_EQ(of(form)->role(), QAccessible::Window);
  EXPECT_EQ(of(form)->text(QAccessible::Name), QString::fromUtf8("Tavimo3.2"));
  HelpWindow help(QStringLiteral(TAVIMO_BIN_DIR "/tavimo-help/index.htm"), forms::helpWindow());
  EXPECT_EQ(of(&help)->role(), QAccessible::Window);
  EXPECT_EQ(of(&help)->text(QAccessible::Name), QString::fromUtf8("Tavimo ヘルプ"));
}

TEST_F(AccessibleForm, BoxesByTheirNamesBesideTheirLabels) {
  struct Case {
    std::string_view box;
    const char* name;
    QStringList labels;
  };
  const Case cases[] = {
      {forms::box::kName, "氏名", {"氏名"}},        {forms::box::kBirthYear, "生年の年", {}},
      {forms::box::kBirthMonth, "生年の月", {}},    {forms::box::kBirthDay, "生年の日", {}},
      {forms::box::kDisplayYear, "表示する年", {}}, {forms::box::kDisplayMonth, "表示する月", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box));
    EXPECT_EQ(of(c.box)->role(), QAccessible::EditableText);
    EXPECT_EQ(of(c.box)->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(labelsOf(of(c.box)), c.labels);
  }
  EXPECT_EQ(of(forms::main::kShowButton)->text(QAccessible::Name), QString::fromUtf8("表示"));
}

// Each era group is a named panel holding its five buttons, which stay where the layout puts them
// (the form's coordinates), keep their group, and still do not take Tab.
TEST_F(AccessibleForm, TheEraGroupsAreNamedPanelsAroundTheirButtons) {
  const auto panels = childrenWithRole(QAccessible::Grouping);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->text(QAccessible::Name), QString::fromUtf8("生年の暦"));
  EXPECT_EQ(panels[1]->text(QAccessible::Name), QString::fromUtf8("表示年の暦"));
  for (core::EraCode era : core::kEraCodes) {
    SCOPED_TRACE(era);
    QWidget* radio = form->control(forms::eraButton(era));
    EXPECT_EQ(of(radio)->parent(), panels[era <= 5 ? 0 : 1]);
    const auto& c = forms::mainForm().controls[std::size_t(6 + era)];
    ASSERT_EQ(c.name, forms::eraButton(era));
    EXPECT_EQ(QRect(radio->mapTo(form, QPoint(0, 0)), radio->size()),
              QRect(c.x, c.y, c.width, c.height));
    EXPECT_EQ(form->childAt(c.x + 2, c.y + 2), radio);
  }
  form->setOn(forms::eraButton(7), true);
  EXPECT_FALSE(form->isOn(forms::eraButton(6)));
  EXPECT_TRUE(form->isOn(forms::eraButton(1)));
  // From a button in a panel (a click gives it the focus) Tab goes on in the layout's order.
  form->activateWindow();
  form->control(forms::eraButton(2))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->control(forms::box::kDisplayYear));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), form->control(forms::box::kBirthDay));
}

TEST_F(AccessibleForm, ThePictureIsAChartOnceDescribedAndChangesNoPixelNorClick) {
  EXPECT_TRUE(childrenWithRole(QAccessible::Chart).empty());
  form->surface().text(20, 160, "今日", 1);
  QApplication::processEvents();
  const QImage before = form->grab().toImage();
  QWidget* under = form->childAt(300, 300);  // the surface: no control there
  QWidget* underLines = form->childAt(10, 110);

  form->describePicture("バイオリズムグラフ 2024年3月", "一行目\n二行目", 104);
  QApplication::processEvents();
  const auto charts = childrenWithRole(QAccessible::Chart);
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0]->text(QAccessible::Name), QString::fromUtf8("バイオリズムグラフ 2024年3月"));
  EXPECT_EQ(charts[0]->text(QAccessible::Description), QString::fromUtf8("一行目\n二行目"));
  EXPECT_EQ(charts[0]->rect(), QRect(form->mapToGlobal(QPoint(0, 104)), QSize(640, 521 - 104)));
  EXPECT_EQ(form->grab().toImage(), before);
  EXPECT_EQ(form->childAt(300, 300), under);
  EXPECT_EQ(form->childAt(10, 110), underLines);
  // A review of the window reads names only: the name and each line again as named lines.
  EXPECT_EQ(linesOf(charts[0]), (QStringList{"バイオリズムグラフ 2024年3月", "一行目", "二行目"}));
  EXPECT_EQ(form->childAt(410, 60), form->control(forms::box::kBirthYear));  // still on top

  form->describePicture("バイオリズムグラフ", "", 200);
  ASSERT_EQ(childrenWithRole(QAccessible::Chart).size(), 1u);
  EXPECT_EQ(charts[0]->text(QAccessible::Name), QString::fromUtf8("バイオリズムグラフ"));
  EXPECT_EQ(charts[0]->text(QAccessible::Description), QString());
  EXPECT_EQ(charts[0]->rect().top(), form->mapToGlobal(QPoint(0, 200)).y());
  EXPECT_EQ(linesOf(charts[0]), QStringList{"バイオリズムグラフ"});
}

TEST_F(AccessibleForm, TheDataFormsMarksAndPagesByNameInNamedGroups) {
  auto& data = static_cast<QtForm&>(runtime.createForm(forms::birthdayForm()));
  EXPECT_EQ(of(&data)->role(), QAccessible::Window);
  EXPECT_EQ(of(&data)->text(QAccessible::Name), QString::fromUtf8("誕生日データ"));
  EXPECT_EQ(data.windowTitle(), QString::fromUtf8("Birthday Data"));
  const auto name = [&](std::string_view c) {
    return of(data.control(c))->text(QAccessible::Name);
  };
  EXPECT_EQ(name(forms::data::row(0).mark), QString::fromUtf8("1行目"));
  EXPECT_EQ(name(forms::data::row(4).day), QString::fromUtf8("5行目の日"));
  EXPECT_EQ(name(forms::data::kPageB), QString::fromUtf8("ページB"));
  EXPECT_EQ(labelsOf(of(data.control(forms::data::kPageA))), QStringList{});
  // The row marks in one panel 行, the page buttons in one ページ, each button where the layout
  // puts it.
  const auto panelOf = [&](std::string_view c) { return of(data.control(c))->parent(); };
  for (int r = 0; r < forms::data::kRows; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(panelOf(forms::data::row(r).mark)->role(), QAccessible::Grouping);
    EXPECT_EQ(panelOf(forms::data::row(r).mark)->text(QAccessible::Name), QString::fromUtf8("行"));
    EXPECT_EQ(panelOf(forms::data::row(r).mark), panelOf(forms::data::row(0).mark));
    QWidget* mark = data.control(forms::data::row(r).mark);
    EXPECT_EQ(QRect(mark->mapTo(&data, QPoint(0, 0)), mark->size()),
              QRect(16, 88 + 40 * r, 16, 24));
  }
  EXPECT_EQ(panelOf(forms::data::kPageA)->text(QAccessible::Name), QString::fromUtf8("ページ"));
  EXPECT_EQ(panelOf(forms::data::kPageB), panelOf(forms::data::kPageA));
  QWidget* pageB = data.control(forms::data::kPageB);
  EXPECT_EQ(QRect(pageB->mapTo(&data, QPoint(0, 0)), pageB->size()), QRect(408, 24, 16, 16));
}

}  // namespace
}  // namespace tavimo::platform::qt
