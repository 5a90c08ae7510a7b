#pragma once
// What the chart tests share: a main form with the boxes the chart reads, and filters over the
// recorded drawing.

#include <string>
#include <vector>

#include "forms/forms.h"
#include "support/fakes.h"

namespace tavimo::chart::test {

using testing::DrawOp;

inline testing::FakeForm mainFormWith(const std::string& birthYear, const std::string& birthMonth,
                                      const std::string& birthDay, const std::string& year,
                                      const std::string& month, const std::string& name = "") {
  testing::FakeForm form;
  form.add(std::string(forms::box::kBirthYear)).text = birthYear;
  form.add(std::string(forms::box::kBirthMonth)).text = birthMonth;
  form.add(std::string(forms::box::kBirthDay)).text = birthDay;
  form.add(std::string(forms::box::kDisplayYear)).text = year;
  form.add(std::string(forms::box::kDisplayMonth)).text = month;
  form.add(std::string(forms::box::kName)).text = name;
  return form;
}

inline std::vector<DrawOp> opsOf(const std::vector<DrawOp>& ops, const std::string& kind) {
  std::vector<DrawOp> found;
  for (const DrawOp& op : ops)
    if (op.op == kind) found.push_back(op);
  return found;
}

inline std::vector<DrawOp> pointsOf(const std::vector<DrawOp>& ops, int color) {
  std::vector<DrawOp> found;
  for (const DrawOp& op : ops)
    if (op.op == "point" && op.color == color) found.push_back(op);
  return found;
}

// Index of the first op satisfying pred, or ops.size().
template <typename Pred>
std::size_t firstIndex(const std::vector<DrawOp>& ops, Pred pred) {
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (pred(ops[i])) return i;
  return ops.size();
}

}  // namespace tavimo::chart::test
