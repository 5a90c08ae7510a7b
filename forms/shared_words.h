#pragma once
// What both forms show alike: the drawing surface's copy item, the note under an edit box.

#include "platform/layout.h"

namespace tavimo::forms {

inline constexpr platform::CopyItem kCopyItem{"コピー(&Y)", {'C', platform::kCtrl}};
inline constexpr platform::LeftOutNoteWords kLeftOutNote{"入力できない文字を除きました：", "、",
                                                         " など"};

}  // namespace tavimo::forms
