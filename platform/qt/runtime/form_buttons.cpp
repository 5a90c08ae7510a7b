/*
 * Qt fills in the option first, palette included, and only then is that palette replaced by its
 * shared one; the other order would lose it.
 */
#include "platform/qt/runtime/form_buttons.h"

#include <QStyleOptionButton>

#include "platform/qt/runtime/shared_palette.h"

namespace tavimo::platform::qt {

void FormPushButton::initStyleOption(QStyleOptionButton* option) const {
  QPushButton::initStyleOption(option);
  option->palette = sharedPalette(option->palette);
}

void FormRadioButton::initStyleOption(QStyleOptionButton* option) const {
  QRadioButton::initStyleOption(option);
  option->palette = sharedPalette(option->palette);
}

}  // namespace tavimo::platform::qt
