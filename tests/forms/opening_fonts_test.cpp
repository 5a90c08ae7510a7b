// The forms' controls carry the font sizes their opening gives them, so that each is made in the
// size it shows.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "forms/forms.h"
#include "forms/table.h"

namespace tavimo::forms {
namespace {

TEST(OpeningFonts, TheMainFormsBoxesOpenAt18PixelsItsTitleAt22AndTheRestAt14) {
  for (const auto& c : mainForm().controls) {
    SCOPED_TRACE(std::string(c.name));
    // The kind is tested before the name, so every edit box wants 18 and only then is the title
    // told from the rest. A control that no opening setting names would carry 0 and fail here.
    const int want = c.kind == ControlKind::Edit ? 18 : c.name == main::kTitle ? 22 : 14;
    EXPECT_EQ(c.font.openingPixels, want);
  }
}

TEST(OpeningFonts, EveryOpeningSettingIsOnItsControl) {
  // The pairs hold pointers, so the controls looked at are the forms' own and not copies.
  for (const auto& [form, opening] : {std::pair{&mainForm(), mainFormOpening()},
                                      std::pair{&birthdayForm(), birthdayFormOpening()}})
    for (const OpeningSetting& o : opening) {
      SCOPED_TRACE(std::string(o.control));
      // A name that matches no control leaves 0, which fails against a nonzero size. A control set
      // twice in two sizes also fails, for the earlier setting.
      int pixels = 0;
      for (const auto& c : form->controls)
        if (c.name == o.control) pixels = c.font.openingPixels;
      EXPECT_EQ(pixels, o.fontPixels);
    }
}

TEST(OpeningFonts, TheLastSettingWinsOthersKeepTheirPointsAndNoSuchControlIsRefused) {
  using namespace table;
  constexpr Row rows[] = {
      {ControlKind::Edit, "EDIT1", "", 0, 0, 8, 8, kBlack, kWhite, 10},
      {ControlKind::Label, "TEXT1", "年", 0, 0, 8, 8, kBlack, kWhite, 9},
  };
  // Both settings name EDIT1, so 18 is overwritten by 20. TEXT1 is named by neither and keeps 0
  // pixels and the 9 points of its row.
  const OpeningSetting twice[] = {{"EDIT1", 0, 18}, {"EDIT1", 0, 20}};
  const auto opened = withOpeningFonts(controls(rows, "face"), twice);
  EXPECT_EQ(opened[0].font.openingPixels, 20);
  EXPECT_EQ(opened[1].font.openingPixels, 0);
  EXPECT_EQ(opened[1].font.points, 9);
  const OpeningSetting unknown[] = {{"EDIT2", 0, 18}};
  // A misspelt control name thus stops with an exception instead of leaving a control silently in
  // the wrong size.
  EXPECT_THROW(withOpeningFonts(controls(rows, "face"), unknown), std::logic_error);
}

}  // namespace
}  // namespace tavimo::forms
