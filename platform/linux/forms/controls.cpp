// SPDX-License-Identifier: MIT
// The controls: labels, command buttons, text boxes, picture boxes, lines.
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>

#include "platform/forms/forms_backend.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/look.h"

namespace forms {
namespace {

// Builds the Qt widget behind each kind of control from a plain property struct and hands back an
// Impl that points to it. Each Make function parents its widget to the form's client area, so Qt
// owns the widget and the Impl only refers to it. Labels, buttons and picture boxes also store
// themselves as the Impl's clickable; buttons, picture boxes and enabled text boxes register a tab
// stop with the form. Later calls on Control, TextBox and PictureBox reach the widget through that
// Impl and test for it first.
QWidget* ClientOf(Form& owner) { return owner.impl().client; }

// Negative sizes become 0: a width of -5 gives an empty widget at the same left and top.
void Place(QWidget& widget, const Bounds& bounds) {
  widget.setGeometry(bounds.left, bounds.top, std::max(0, bounds.width),
                     std::max(0, bounds.height));
}

// A press and a release on the same widget make a click, as on the desktop.
template <class Base>
class ClickableWidget : public Base, public Clickable {
 public:
  using Base::Base;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Pressing another button while the left one is held clears the flag, so the left release that
    // follows is no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, hence
    // the position test. In a label 50 wide, x = 49 still clicks and x = 50 does not.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       this->rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Fire comes last, so whatever it sets off finds the press already forgotten.
    if (click) Fire();
  }

 private:
  bool pressed_ = false;
};

using LabelWidget = ClickableWidget<QLabel>;

}  // namespace

Control::ImplPtr internal::MakeLabel(Form& owner, const LabelProps& props) {
  auto* label = new LabelWidget(ClientOf(owner));
  label->form = &owner;
  label->on_click = props.on_click;
  label->setObjectName(QString::fromStdString(props.name));
  // Left to guess, QLabel would render a caption that looks like HTML as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(look::WithoutAccessMarks(props.caption));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setMargin(0);
  label->setIndent(0);
  label->setFont(look::ToQFont(props.font));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText,
                   props.fore_color ? look::ToQColor(*props.fore_color) : QColor(Qt::black));
  // Without a back colour the label fills nothing and the form shows through. With one, auto-fill
  // must be switched on too, as a child widget does not paint its Window colour by itself.
  if (props.back_color) {
    palette.setColor(QPalette::Window, look::ToQColor(*props.back_color));
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
  Place(*label, props.bounds);
  // A child added to a window already on screen stays hidden until it is shown explicitly.
  label->show();
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = label;
  impl->clickable = label;
  return impl;
}

namespace {

// Needs none of ClickableWidget's mouse tracking: QPushButton decides what a click is and reports
// it by its clicked signal.
class ButtonWidget final : public QPushButton, public Clickable {
 public:
  using QPushButton::QPushButton;
};

}  // namespace

Control::ImplPtr internal::MakeButton(Form& owner, const CommandButtonProps& props) {
  auto* button = new ButtonWidget(look::FromUtf8(props.caption), ClientOf(owner));
  button->form = &owner;
  button->on_click = props.on_click;
  button->setObjectName(QString::fromStdString(props.name));
  // Enter presses the button that has the focus, as on the desktop.
  button->setAutoDefault(true);
  Place(*button, props.bounds);
  // The signal also comes from the keyboard and from shortcuts, so all of these reach Fire by one
  // path. With the button as context, the connection ends when the button does.
  QObject::connect(button, &QPushButton::clicked, button, [button] { button->Fire(); });
  Form::Impl& form = owner.impl();
  if (props.is_default) {
    button->setDefault(true);
    // If several buttons claim this role, the one made last is kept; the cancel button below works
    // the same way.
    form.default_button = button;
  }
  if (props.is_cancel) form.cancel_button = button;
  form.AddTabStop(props.tab_index, button);
  button->show();
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = button;
  impl->clickable = button;
  return impl;
}

namespace {

// Turns the "\r\n" of the program's strings into the "\n" the widget works with; TextBox::Text
// does the reverse.
QString WithNewlines(const std::string& text) {
  QString shown = look::FromUtf8(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace

Control::ImplPtr internal::MakeTextBox(Form& owner, const TextBoxProps& props) {
  auto* box = new QPlainTextEdit(ClientOf(owner));
  box->setObjectName(QString::fromStdString(props.name));
  box->setFont(look::ToQFont(props.font));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (props.multi_line) {
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WordWrap);
    box->setPlainText(WithNewlines(props.text));
  } else {
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A single-line box keeps only what stands before the first line break: "one\r\ntwo" shows
    // "one".
    box->setPlainText(WithNewlines(props.text).section(u'\n', 0, 0));
  }
  box->document()->setDocumentMargin(2);
  // Eight average characters to a tab, 56 pixels if the average is 7. It measures the box's own
  // font, so it must follow setFont.
  box->setTabStopDistance(8 * QFontMetrics(box->font()).averageCharWidth());
  box->setReadOnly(props.locked);
  QPalette palette = box->palette();
  const QColor fore = props.fore_color ? look::ToQColor(*props.fore_color) : QColor(Qt::black);
  const QColor back = props.back_color ? look::ToQColor(*props.back_color) : QColor(Qt::white);
  // A disabled box still shows its text in its own colours, not greyed out.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, fore);
    palette.setColor(group, QPalette::Base, back);
  }
  box->setPalette(palette);
  box->setEnabled(props.enabled);
  // A locked box is still a tab stop; a disabled one is not.
  if (props.enabled) owner.impl().AddTabStop(props.tab_index, box);
  Place(*box, props.bounds);
  box->show();
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = box;
  return impl;
}

namespace {

// The 2-pixel sunken edge of the desktop's picture boxes, then the picture.
class PictureWidget final : public ClickableWidget<QWidget> {
 public:
  PictureWidget(QWidget* parent, bool border) : ClickableWidget<QWidget>(parent), border_(border) {}
  void SetPicture(const Picture& picture) {
    picture_ = picture;
    // Only schedules a repaint; the new picture appears when the event loop next paints the
    // widget.
    update();
  }
  int BorderWidth() const { return border_ ? 2 : 0; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(look::kButtonFace));
    const int edge = BorderWidth();
    if (!picture_.IsEmpty()) {
      // A picture larger than the inside must not run over the edge. In a bordered box of 100 by
      // 50 the clip leaves columns 2 to 97 and rows 2 to 47. It is lifted again so that the frame
      // can be drawn there.
      painter.setClipRect(rect().adjusted(edge, edge, -edge, -edge));
      painter.drawImage(edge, edge, picture_.impl()->image);
      painter.setClipping(false);
    }
    if (!border_) return;
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Draws one ring, inset pixels from the outside. The bottom and right lines come second, so
    // their colour takes the two corners they share with the top and left lines.
    const auto frame = [&](int inset, QColor top_left, QColor bottom_right) {
      painter.setPen(top_left);
      painter.drawLine(inset, inset, right - inset, inset);
      painter.drawLine(inset, inset, inset, bottom - inset);
      painter.setPen(bottom_right);
      painter.drawLine(inset, bottom - inset, right - inset, bottom - inset);
      painter.drawLine(right - inset, inset, right - inset, bottom - inset);
    };
    frame(0, QColor(128, 128, 128), QColor(255, 255, 255));
    frame(1, QColor(64, 64, 64), QColor::fromRgb(look::kButtonFace));
  }

 private:
  bool border_;
  Picture picture_;
};

}  // namespace

Control::ImplPtr internal::MakePictureBox(Form& owner, const PictureBoxProps& props) {
  auto* box = new PictureWidget(ClientOf(owner), props.border);
  box->form = &owner;
  box->setObjectName(QString::fromStdString(props.name));
  // A plain QWidget takes no focus; this lets both Tab and a mouse click give it.
  box->setFocusPolicy(Qt::StrongFocus);
  Place(*box, props.bounds);
  owner.impl().AddTabStop(props.tab_index, box);
  box->setVisible(props.visible);
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = box;
  impl->clickable = box;
  return impl;
}

namespace {

// A line lies over the controls before it and lets clicks through.
class LineWidget final : public QWidget {
 public:
  LineWidget(QWidget* parent, const LineProps& props) : QWidget(parent), props_(props) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int width = std::max(1, props.width);
    const int before = (width - 1) / 2;
    // The box spans both end points, then grows by the line's thickness. Width 3 from (10, 20) to
    // (50, 20) has 1 pixel before and 1 after, giving columns 9 to 51 and rows 19 to 21; width 4
    // has 1 before and 2 after.
    const QRect box = QRect(QPoint(std::min(props.x1, props.x2), std::min(props.y1, props.y2)),
                            QPoint(std::max(props.x1, props.x2), std::max(props.y1, props.y2)))
                          .adjusted(-before, -before, width - 1 - before, width - 1 - before);
    setGeometry(box);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor color = look::ToQColor(props_.color);
    const int width = std::max(1, props_.width);
    const int before = (width - 1) / 2;
    // The props are in the parent's coordinates, painting in the widget's own. With the widget at
    // (9, 19), the point (10, 20) becomes (1, 1).
    const QPoint from = QPoint(props_.x1, props_.y1) - pos();
    const QPoint to = QPoint(props_.x2, props_.y2) - pos();
    // Like the desktop's line drawing, the last point is left out; a line
    // of width w covers the rows (or columns) from its own one, extended
    // by (w - 1) / 2 before it and the rest after.
    if (from.y() == to.y()) {
      // Taking the smaller x and the absolute length lets the line run either way. Two equal
      // points also come here, with length 0, and paint nothing.
      const int left = std::min(from.x(), to.x());
      const int length = std::abs(to.x() - from.x());
      painter.fillRect(QRect(left, from.y() - before, length, width), color);
    } else if (from.x() == to.x()) {
      const int top = std::min(from.y(), to.y());
      const int length = std::abs(to.y() - from.y());
      painter.fillRect(QRect(from.x() - before, top, width, length), color);
    } else {
      painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(from, to);
    }
  }

 private:
  LineProps props_;
};

}  // namespace

Control::ImplPtr internal::MakeLine(Form& owner, const LineProps& props) {
  auto* line = new LineWidget(ClientOf(owner), props);
  line->setObjectName(QString::fromStdString(props.name));
  line->show();
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = line;
  return impl;
}

void Control::ImplDeleter::operator()(Impl* impl) const { delete impl; }

Control::~Control() {
  // The widget belongs to the window, which Qt deletes later as a whole.
  if (impl_ && impl_->widget) impl_->widget->hide();
}

// Asks for the control's own setting: on a form not yet shown, a control that was not hidden still
// counts as visible, where isVisible() would say no.
bool Control::Visible() const { return impl_->widget && !impl_->widget->isHidden(); }

void Control::SetVisible(bool visible) {
  if (impl_->widget) impl_->widget->setVisible(visible);
}

std::string TextBox::Text() const {
  auto* box = qobject_cast<QPlainTextEdit*>(const_cast<TextBox*>(this)->impl().widget.data());
  if (!box) return {};
  QString text = box->toPlainText();
  // "a\nb" in the widget is returned as "a\r\nb".
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

void PictureBox::SetPicture(const Picture& picture) {
  picture_ = picture;
  // PictureWidget declares no Q_OBJECT, so qobject_cast cannot be used here.
  auto* box = dynamic_cast<PictureWidget*>(impl().widget.data());
  if (!box) return;
  box->SetPicture(picture);
  if (auto_size_ && !picture.IsEmpty()) {
    // The border is added on both sides: a picture of 100 by 60 in a bordered box makes it 104 by
    // 64. An empty picture leaves the size alone.
    box->resize(picture.Width() + 2 * box->BorderWidth(),
                picture.Height() + 2 * box->BorderWidth());
  }
}

}  // namespace forms
