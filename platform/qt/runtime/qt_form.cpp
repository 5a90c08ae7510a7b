#include "platform/qt/runtime/qt_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/errors.h"
#include "platform/names.h"
#include "platform/qt/base/accessible_parts.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/base/form_keys.h"
#include "platform/qt/base/utf8_text.h"
#include "platform/qt/pictures/picture_files.h"
#include "platform/qt/runtime/form_buttons.h"
#include "platform/qt/runtime/icon.h"

namespace tavimo::platform::qt {

namespace {

// The drawing surface is never smaller than the chart needs.
constexpr int kMinSurfaceWidth = 640, kMinSurfaceHeight = 521;

QColor qcolor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// Layout fonts are in points of a 96-dpi screen.
int pointsToPixels(double points) {
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

Qt::Alignment alignment(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

const char* kindName(ControlKind k) {
  switch (k) {
    case ControlKind::Edit:
      return "edit box";
    case ControlKind::Label:
      return "label";
    case ControlKind::Radio:
      return "radio button";
    case ControlKind::Button:
      return "push button";
  }
  return "control";
}

}  // namespace

QtForm::QtForm(FormEvents& events, const FormLayout& layout, QtGlyphs& glyphs)
    : events_(events),
      name_(layout.name),
      colors_{.back = layout.backColor,
              .fore = layout.foreColor,
              .text = layout.textColor,
              .fontPixels = layout.fontPixels,
              .face = std::string(layout.fontFace)},
      raster_(std::max(layout.clientWidth, kMinSurfaceWidth),
              std::max(layout.clientHeight, kMinSurfaceHeight), graphicsColor(layout.backColor)),
      canvas_(raster_, &glyphs, colors_),
      glyphs_(glyphs),
      face_(layout.fontFace),
      back_(layout.backColor),
      copyItem_(layout.copyItem),
      surfaceMenu_(layout.surfaceMenu),
      leftOutNote_(layout.leftOutNote),
      notePlace_(layout.leftOutNotePlace.x, layout.leftOutNotePlace.y,
                 layout.leftOutNotePlace.width, layout.leftOutNotePlace.width > 0 ? 1 : 0),
      captionPlace_(layout.pictureCaption),
      menuPoint_(layout.menuX, layout.menuY) {
  canvas_.setLog(&shown_);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The surface's tip follows the pointer alone. Qt shows tips only in the active window, and a
  // Wayland window is no longer active once its seat has no keyboard (a tablet's, or a headless
  // compositor's after a virtual keyboard has gone): the pointer still reaches it.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAccessibleRole(this, AccessibleRole::Window);
  setWindowTitle(qs(layout.caption));
  if (!layout.accessibleName.empty()) setAccessibleName(qs(layout.accessibleName));
  setWindowIcon(programIcon());
  // A form's size is its layout's. Fixed, it is also fixed to the window manager (the X11 size
  // hints' minimum and maximum, the xdg toplevel's): tiling compositors float it rather than
  // stretch or squeeze it and cut the chart.
  setFixedSize(layout.clientWidth, layout.clientHeight);
  if (layout.x && layout.y) {
    move(*layout.x, *layout.y);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - QPoint(layout.width / 2, layout.height / 2));
  }
  canvas_.setChanged([this] {
    shownLayers_.reset();
    update();
  });
  // After the controls, which set fonts of their own: an edit box is laid out in its parent's font
  // as it is made, and the application's font is one Qt has loaded for the box already.
  build(layout);
  setFont(pixelFont(qs(layout.fontFace), layout.fontPixels));

  if (copyItem_.key.code != 0) addKey(keySequence(copyItem_.key), [this] { copyPicture(); });
  for (const MenuItem& item : surfaceMenu_)
    if (item.key.code != 0) addKey(keySequence(item.key), queued(item));
  for (const KeyBinding& binding : layout.keys) {
    addKey(keySequence(binding.key), keyAction(binding));
    if (binding.key.code == kMenu) menuKeyBound_ = true;
  }
}

void QtForm::addKey(const QKeySequence& key, std::function<void()> action) {
  auto* shortcut = new QShortcut(key, this);
  shortcut->setContext(Qt::WindowShortcut);  // anywhere in this form's window
  connect(shortcut, &QShortcut::activated, this, std::move(action));
}

std::function<void()> QtForm::keyAction(const KeyBinding& binding) {
  const std::string control(binding.control);
  switch (binding.action) {
    case KeyAction::Click: {
      auto* button = qobject_cast<QAbstractButton*>(this->control(control));
      if (!button) throw RuntimeError("a key of form " + name_ + " clicks no button " + control);
      if (qobject_cast<QRadioButton*>(button))
        return [this, button] {
          button->click();
          announceChosen(button);
        };
      return [button] { button->click(); };
    }
    case KeyAction::Focus: {
      EditBox* box = find(control, ControlKind::Edit).edit;
      return [box] { box->setFocus(Qt::ShortcutFocusReason); };
    }
    case KeyAction::PreviousInGroup:
    case KeyAction::NextInGroup: {
      QButtonGroup* group = find(control, ControlKind::Radio).group;
      const int step = binding.action == KeyAction::NextInGroup ? 1 : -1;
      return [this, group, step] { clickNeighbour(*group, step); };
    }
    case KeyAction::Close:
      return [this] { close(); };  // as the close box: closeEvent asks the runtime
    case KeyAction::SurfaceMenu:
      return [this] { openSurfaceMenu(mapToGlobal(menuPoint_)); };
  }
  throw RuntimeError("an unknown key action");
}

void QtForm::clickNeighbour(QButtonGroup& group, int step) {
  const QList<QAbstractButton*> buttons = group.buttons();  // in the layout's order
  if (buttons.isEmpty()) return;
  const auto on = buttons.indexOf(group.checkedButton());
  qsizetype next = 0;
  if (on < 0)
    next = step > 0 ? 0 : buttons.size() - 1;
  else
    next = on + step;
  if (next < 0 || next >= buttons.size()) {
    // The ends stay where they are; the row that stays is said again.
    announceChosen(group.checkedButton());
    return;
  }
  buttons[next]->click();
  announceChosen(buttons[next]);
}

void QtForm::announceChosen(QAbstractButton* button) {
  if (!button || !button->isChecked()) return;
  for (const auto& [name, c] : controls_) {
    if (c.widget != button) continue;
    QString words = c.chosenWords.isEmpty() ? button->accessibleName() : c.chosenWords;
    if (words.isEmpty()) words = button->text();
    if (c.chosenWithBox && !c.chosenWithBox->text().isEmpty())
      words += QLatin1Char(' ') + c.chosenWithBox->text();
    announce(words.toStdString());
    return;
  }
}

std::function<void()> QtForm::queued(const MenuItem& item) {
  return [this, control = std::string(item.control), event = std::string(item.event)] {
    events_.queueEvent(*this, control, event);
  };
}

EditBox* QtForm::makeEdit(const ControlLayout& c) {
  auto* edit = new EditBox(this);
  edit->limits().setLimit(c.inputLimit);
  if (!c.quoteStandIn.empty()) edit->limits().setQuoteStandIn(qs(c.quoteStandIn));
  edit->setInputMethodOn(c.inputMethodOpen);
  edit->setKeepsSelection(c.keepsSelection);
  edit->setLeftOutWords({qs(leftOutNote_.lead), qs(leftOutNote_.separator), qs(leftOutNote_.more)});
  edit->setNotePlace(notePlace_);
  return edit;
}

QLabel* QtForm::makeLabel(const ControlLayout& c) {
  auto* label = new QLabel(qs(c.caption), this);
  label->setAlignment(alignment(c.align));
  return label;
}

QRadioButton* QtForm::makeRadio(const ControlLayout& c, QButtonGroup*& group,
                                QWidget*& groupParent) {
  if (c.groupStart || !group) {
    group = new QButtonGroup(this);
    group->setExclusive(true);
    groupParent = c.groupName.empty() ? this : makeGroupPanel(c);
  }
  auto* radio = new FormRadioButton(qs(c.caption), groupParent);
  group->addButton(radio);
  radio->setChecked(c.on);
  // clicked: a user's action only, also on a button that is already on.
  connect(radio, &QRadioButton::clicked, this,
          [this, name = std::string(c.name)] { events_.queueEvent(*this, name, "ON"); });
  return radio;
}

QWidget* QtForm::makeGroupPanel(const ControlLayout& first) {
  // Paints nothing and leaves the mouse to its buttons and to the form.
  auto* panel = new QWidget(this);
  setAccessibleRole(panel, AccessibleRole::Group);
  panel->setAccessibleName(qs(first.groupName));
  panel->setFocusPolicy(Qt::NoFocus);
  panel->setGeometry(0, 0, 0, 0);
  groupPanels_.push_back(panel);
  return panel;
}

void QtForm::fitGroupPanels() {
  // The buttons were placed in the form's coordinates with the panel at its origin.
  for (QWidget* panel : groupPanels_) {
    const auto buttons = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QRect around;
    for (const QWidget* b : buttons) around = around.united(b->geometry());
    panel->setGeometry(around);
    for (QWidget* b : buttons) b->move(b->pos() - around.topLeft());
  }
}

void QtForm::nameControls(const FormLayout& layout) {
  for (const auto& c : layout.controls) {
    QWidget* w = control(c.name);
    if (!c.accessibleName.empty()) w->setAccessibleName(qs(c.accessibleName));
    if (c.labelFor.empty()) continue;
    QWidget* target = control(c.labelFor);
    if (!target) throw RuntimeError("form " + name_ + " has no control " + std::string(c.labelFor));
    static_cast<QLabel*>(w)->setBuddy(target);
  }
  for (const auto& c : layout.controls) {
    if (c.kind != ControlKind::Radio) continue;
    Control& radio = find(c.name, ControlKind::Radio);
    radio.chosenWords = qs(c.chosenWords);
    if (!c.chosenWithBox.empty())
      radio.chosenWithBox = find(c.chosenWithBox, ControlKind::Edit).edit;
  }
}

QPushButton* QtForm::makeButton(const ControlLayout& c) {
  auto* button = new FormPushButton(qs(c.caption), this);
  button->setAutoDefault(true);  // Enter presses the button that has the focus
  connect(button, &QPushButton::clicked, this,
          [this, name = std::string(c.name)] { events_.queueEvent(*this, name, "ON"); });
  if (c.key != ButtonKey::None) {
    auto* key = new QShortcut(
        QKeySequence(c.key == ButtonKey::PageUp ? Qt::Key_PageUp : Qt::Key_PageDown), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, button, &QPushButton::click);
  }
  return button;
}

void QtForm::applyStyle(QWidget* w, const ControlLayout& c) {
  w->setGeometry(c.x, c.y, c.width, c.height);
  // At once in the size it opens in: an edit box lays its text out again in each font it is
  // given, which loads the font at that size, never shown.
  const int pixels = c.font.openingPixels ? c.font.openingPixels : pointsToPixels(c.font.points);
  w->setFont(pixelFont(qs(c.font.face), pixels, c.font.bold, c.font.italic));
  QPalette palette = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, qcolor(c.text));
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, qcolor(c.back));
  w->setPalette(palette);
  w->setAutoFillBackground(true);
  if (c.kind == ControlKind::Label)
    w->setFocusPolicy(Qt::NoFocus);
  else
    w->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void QtForm::build(const FormLayout& layout) {
  QButtonGroup* group = nullptr;
  QWidget* groupParent = this;
  QWidget* lastTabStop = nullptr;
  for (const auto& c : layout.controls) {
    QWidget* w = nullptr;
    Control entry;
    entry.kind = c.kind;
    switch (c.kind) {
      case ControlKind::Edit:
        w = entry.edit = makeEdit(c);
        break;
      case ControlKind::Label:
        w = makeLabel(c);
        break;
      case ControlKind::Radio:
        w = makeRadio(c, group, groupParent);
        entry.group = group;
        break;
      case ControlKind::Button:
        w = makeButton(c);
        break;
    }
    if (c.kind != ControlKind::Radio && c.groupEnd) group = nullptr;
    applyStyle(w, c);
    if (c.tabStop) {
      if (lastTabStop) QWidget::setTabOrder(lastTabStop, w);
      lastTabStop = w;
    }
    if (c.kind != ControlKind::Label) layoutOrder_.push_back({w, c.tabStop});
    w->installEventFilter(this);  // the menu key's own menu event, below
    entry.widget = w;
    controls_.emplace(upperName(c.name), entry);
  }
  fitGroupPanels();
  nameControls(layout);
}

QtForm::Control& QtForm::find(std::string_view name, ControlKind kind) const {
  auto it = controls_.find(upperName(name));
  if (it == controls_.end())
    throw RuntimeError("form " + name_ + " has no control " + std::string(name));
  if (it->second.kind != kind)
    throw RuntimeError(std::string(name) + " is not a " + kindName(kind));
  return const_cast<Control&>(it->second);
}

QWidget* QtForm::control(std::string_view name) const {
  auto it = controls_.find(upperName(name));
  return it == controls_.end() ? nullptr : it->second.widget;
}

std::string QtForm::text(std::string_view control) const {
  return find(control, ControlKind::Edit).edit->text().toStdString();
}

void QtForm::setText(std::string_view control, std::string_view text) {
  find(control, ControlKind::Edit).edit->setProgramText(qs(text));
}

void QtForm::setInputLimit(std::string_view control, int bytes) {
  find(control, ControlKind::Edit).edit->limits().setLimit(bytes);
}

int QtForm::inputLimit(std::string_view control) const {
  return find(control, ControlKind::Edit).edit->limits().limit();
}

bool QtForm::isOn(std::string_view control) const {
  return static_cast<QRadioButton*>(find(control, ControlKind::Radio).widget)->isChecked();
}

void QtForm::setOn(std::string_view control, bool on) {
  auto& c = find(control, ControlKind::Radio);
  auto* radio = static_cast<QRadioButton*>(c.widget);
  // An exclusive group will not switch its last button off by itself.
  const bool exclusive = c.group->exclusive();
  if (!on) c.group->setExclusive(false);
  radio->setChecked(on);
  c.group->setExclusive(exclusive);
}

void QtForm::setFontSize(std::string_view control, int pixels) {
  auto it = controls_.find(upperName(control));
  if (it == controls_.end())
    throw RuntimeError("form " + name_ + " has no control " + std::string(control));
  QFont font = it->second.widget->font();
  font.setPixelSize(pixels);
  it->second.widget->setFont(font);
}

int QtForm::fontSize(std::string_view control) const {
  auto it = controls_.find(upperName(control));
  if (it == controls_.end())
    throw RuntimeError("form " + name_ + " has no control " + std::string(control));
  return it->second.widget->font().pixelSize();
}

namespace {
// Wayland keeps no window on top of others, and a hidden window comes back as a new one, at a
// place of the compositor's choosing.
bool onWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
}  // namespace

void QtForm::show() {
  hidePending_ = false;
  QWidget::show();
  QWidget::raise();
}

void QtForm::hide() {
  if (!onWayland()) {
    QWidget::hide();
    return;
  }
  // Hidden once the program waits again, so that a hide and a show in one go (the select flow
  // brings the main form back so) keep the window and its place.
  hidePending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (std::exchange(hidePending_, false)) QWidget::hide();
  });
}

bool QtForm::isVisible() const {
  return QWidget::isVisible() && !hidePending_;
}

void QtForm::describePicture(std::string_view name, std::string_view description, int top) {
  if (!picture_) {
    // Under every control; it paints nothing and takes neither the mouse nor the focus, so the
    // form looks and works the same with it as without it.
    picture_ = new QWidget(this);
    setAccessibleRole(picture_, AccessibleRole::Chart);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setFocusPolicy(Qt::NoFocus);
    picture_->lower();
    picture_->show();
  }
  // Where a screen reader's review of the window finds it: below the controls.
  top = std::clamp(top, 0, raster_.height() - 1);
  picture_->setGeometry(0, top, raster_.width(), raster_.height() - top);
  picture_->setAccessibleName(qs(name));
  picture_->setAccessibleDescription(qs(description));
  offerAsLines(qs(name) + QLatin1Char('\n') + qs(description));
}

void QtForm::announce(std::string_view words) {
  if (!announcer_) announcer_ = new Announcer(*this);
  announcer_->announce(qs(words));
}

QString QtForm::lastAnnouncement() const {
  return announcer_ ? announcer_->lastWords() : QString();
}

void QtForm::offerAsLines(const QString& text) {
  // A review of the window (Orca's flat review) reads what objects are named, never their
  // descriptions, nor the name of one that holds others: the name and each line of the
  // description are also named lines at the picture's top, one text row high, painting nothing.
  qDeleteAll(picture_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const int rowHeight = 16;
  for (int k = 0; k < lines.size(); ++k) {
    auto* line = new QWidget(picture_);
    setAccessibleRole(line, AccessibleRole::Line);
    line->setAccessibleName(lines[static_cast<qsizetype>(k)]);
    line->setFocusPolicy(Qt::NoFocus);
    line->setGeometry(0, k * rowHeight, picture_->width(), rowHeight);
    line->show();
  }
}

void QtForm::setAlwaysOnTop(bool onTop) {
  if (isAlwaysOnTop() == onTop) return;
  if (onWayland()) {
    // Changing the flag would only make a new native window (and lose this one's place).
    onTop_ = onTop;
    return;
  }
  const bool wasVisible = QWidget::isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (wasVisible) QWidget::show();  // changing the flags hides the window
}

bool QtForm::isAlwaysOnTop() const {
  return onTop_ || windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QImage QtForm::picture() const {
  return QImage(reinterpret_cast<const uchar*>(raster_.data()), raster_.width(), raster_.height(),
                raster_.width() * 4, QImage::Format_RGB32)
      .copy();
}

void QtForm::drawCaption(Surface& surface) const {
  if (caption_.empty() || captionPlace_.size <= 0) return;
  surface.setFontSize(captionPlace_.size);
  surface.text(captionPlace_.x, captionPlace_.y, caption_, captionPlace_.color);
}

QImage QtForm::captionedPicture() const {
  if (caption_.empty() || captionPlace_.size <= 0) return picture();
  // The surface's own glyphs on a copy of its pixels: the caption as the surface would draw it.
  Raster captioned = raster_;
  Canvas canvas(captioned, &glyphs_, colors_);
  drawCaption(canvas);
  return QImage(reinterpret_cast<const uchar*>(captioned.data()), captioned.width(),
                captioned.height(), captioned.width() * 4, QImage::Format_RGB32)
      .copy();
}

std::vector<DrawingOp> QtForm::pictureOps() const {
  std::vector<DrawingOp> all = ops();
  const std::vector<DrawingOp> caption = drawnOps([this](Surface& s) { drawCaption(s); });
  all.insert(all.end(), caption.begin(), caption.end());
  return all;
}

std::string QtForm::pngBytes() const {
  return pngOf(picture());
}

PaintOptions QtForm::paintOptions(double scale) const {
  return {.scale = scale,
          .width = raster_.width(),
          .height = raster_.height(),
          .back = back_,
          .face = face_,
          .glyphs = &glyphs_};
}

std::string QtForm::pictureBytes(PictureFormat format, double scale) const {
  if (!(scale > 0 && scale <= 8)) throw RuntimeError("a picture scale out of range");
  switch (format) {
    case PictureFormat::Png:
      if (scale == 1) return pngOf(captionedPicture());
      return pngOf(paintedImage(pictureOps(), paintOptions(scale)));
    case PictureFormat::Svg:
      return svgOf(pictureOps(), paintOptions(scale));
    case PictureFormat::Pdf:
      return pdfOf(pictureOps(), paintOptions(scale));
  }
  throw RuntimeError("an unknown picture format");
}

std::vector<DrawingOp> QtForm::drawnOps(const std::function<void(Surface&)>& draw) const {
  // The operations alone are wanted: without glyphs no text is painted on the raster.
  Raster scratch(raster_.width(), raster_.height(), graphicsColor(colors_.back));
  Canvas canvas(scratch, nullptr, colors_);
  DrawingLog log(DrawingLog::Keep::SinceClear);
  canvas.setLog(&log);
  draw(canvas);
  return log.ops();
}

std::string QtForm::pdfPages(const std::vector<std::vector<DrawingOp>>& pages, double scale) const {
  if (!(scale > 0 && scale <= 8)) throw RuntimeError("a picture scale out of range");
  return pdfOfPages(pages, paintOptions(scale));
}

void QtForm::copyPicture() {
  QGuiApplication::clipboard()->setImage(captionedPicture());
}

void QtForm::paintEvent(QPaintEvent* event) {
  canvas_.shown();
  QPainter painter(this);
  // The scale of the pixels this paint lands on, which is not always the widget's ratio: after a
  // Wayland output's scale changes (sway `output * scale 2`), Qt 6.4 reports the new ratio while
  // the window's buffer keeps the old one, which the compositor enlarges. A chart painted for the
  // reported ratio was shrunk into those pixels, every other row of its texts' strokes lost.
  const double ratio = painter.deviceTransform().m11();
  if (ratio != devicePixelRatioF()) {
    if (repaintFor_ != devicePixelRatioF()) update();  // once more, when the store has caught up
    repaintFor_ = devicePixelRatioF();
  } else {
    repaintFor_ = 0;
  }
  if (ratio > 1) {
    painter.fillRect(rect(), qcolor(graphicsColor(back_)));
    // Sharp at the screen's resolution rather than the surface enlarged: the painter's own
    // scale undone, every surface pixel is `ratio` screen pixels, as on a picture at that scale.
    if (!shownLayers_) shownLayers_ = layersOf(ops(), paintOptions(ratio));
    painter.scale(1 / ratio, 1 / ratio);
    paintLayers(painter, *shownLayers_, paintOptions(ratio));
    return;
  }
  // The surface covers the form. It is copied a rectangle at a time, each the painter's whole
  // clip: over the region of several rectangles that a paint leaves (the form less its opaque
  // controls) Qt would fill with the picture as a texture, shared out among the threads of its
  // pool, which the first paint starts (eight here, each with its stack and malloc arena).
  const QImage surface(reinterpret_cast<const uchar*>(raster_.data()), raster_.width(),
                       raster_.height(), raster_.width() * 4, QImage::Format_RGB32);
  for (const QRect& r : event->region()) {
    painter.setClipRect(r);
    painter.drawImage(r.topLeft(), surface, r);
  }
}

void QtForm::closeEvent(QCloseEvent* event) {
  event->ignore();  // the runtime decides, and closes the form itself
  events_.formCloseRequested(*this);
}

bool QtForm::focusNextPrevChild(bool next) {
  const auto n = static_cast<std::ptrdiff_t>(layoutOrder_.size());
  if (n == 0) return QWidget::focusNextPrevChild(next);
  const auto it = std::find_if(layoutOrder_.begin(), layoutOrder_.end(),
                               [f = focusWidget()](const Stop& s) { return s.widget == f; });
  // From no focus, Tab starts at the first tab stop and Backtab at the last.
  std::ptrdiff_t i = it != layoutOrder_.end() ? it - layoutOrder_.begin() : (next ? -1 : n);
  for (std::ptrdiff_t step = 0; step < n; ++step) {
    i = ((next ? i + 1 : i - 1) % n + n) % n;
    QWidget* w = layoutOrder_[static_cast<size_t>(i)].widget;
    if (layoutOrder_[static_cast<size_t>(i)].tabStop && w->isVisibleTo(this) && w->isEnabled()) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

void QtForm::addSurfaceActions(QMenu& menu) {
  QAction* copy = menu.addAction(qs(copyItem_.caption), this, [this] { copyPicture(); });
  // Shown; the form's own shortcut takes the key.
  if (copyItem_.key.code != 0) copy->setShortcut(keySequence(copyItem_.key));
  // The shell's handlers run them from the event queue, as they run the buttons.
  for (const MenuItem& item : surfaceMenu_) {
    QAction* action = menu.addAction(qs(item.caption), this, queued(item));
    // Shown; the form's own shortcut takes the key.
    if (item.key.code != 0) action->setShortcut(keySequence(item.key));
  }
}

void QtForm::openSurfaceMenu(QPoint at) {
  QMenu menu(this);
  addSurfaceActions(menu);
  menu.exec(at);
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
  // X11 sends a control the menu key's menu event too, at the mouse: an edit box would open its
  // own menu there, beside the form's menu that the key opens.
  if (event->type() == QEvent::ContextMenu && menuKeyBound_ &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
    return true;
  return QWidget::eventFilter(watched, event);
}

void QtForm::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard) {
    openSurfaceMenu(event->globalPos());
    return;
  }
  // X11 sends this for the menu key beside the key itself, at the mouse: where the form's own
  // menu key opens the menu, this one would open it a second time.
  if (!menuKeyBound_) openSurfaceMenu(mapToGlobal(menuPoint_));
}

bool QtForm::event(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QWidget::event(e);
  auto* help = static_cast<QHelpEvent*>(e);
  const std::string tip = surfaceTipAt(help->pos().x(), help->pos().y());
  if (tip.empty()) {
    QToolTip::hideText();
    e->ignore();
  } else {
    // Shown again, with its own text, as soon as the pointer leaves this pixel.
    QToolTip::showText(help->globalPos(), qs(tip), this, QRect(help->pos(), QSize(1, 1)));
  }
  return true;
}

}  // namespace tavimo::platform::qt
