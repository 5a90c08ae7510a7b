#pragma once
// The forms' push and radio buttons: Qt's own, drawn with the shared palette of their colours
// (shared_palette.h), so that a reopened form finds its button images in the pixmap cache. No
// Q_OBJECT: to Qt's accessibility and style they stay QPushButton and QRadioButton.

#include <QPushButton>
#include <QRadioButton>

namespace tavimo::platform::qt {

class FormPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void initStyleOption(QStyleOptionButton* option) const override;
};

class FormRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void initStyleOption(QStyleOptionButton* option) const override;
};

}  // namespace tavimo::platform::qt
