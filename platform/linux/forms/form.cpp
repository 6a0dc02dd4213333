// SPDX-License-Identifier: MIT
// Windows: the frame and its flags, menus, keys, activation and closing.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/key_codes.h"
#include "platform/linux/forms/look.h"
#include "platform/linux/forms/window_icon.h"

namespace forms {
namespace {

bool HasTitleBar(const FormProps& props) {
  return props.border != BorderStyle::kNone &&
         (!props.caption.empty() || props.control_box || props.min_button || props.max_button);
}

// A fixed dialog frame without a title bar is one the window manager would
// not draw: the window draws it itself, round its client area.
bool DrawsOwnFrame(const FormProps& props) {
  return props.border == BorderStyle::kFixedDialog && !HasTitleBar(props);
}

Qt::WindowFlags FlagsFor(const FormProps& props) {
  // Off the task bar, a window is a dialog that belongs to the program (Qt
  // makes it transient for the program's group): task bars leave those out.
  // A tool window would be left out too, but window managers pass it over
  // when they give the focus back after a message box.
  Qt::WindowFlags flags = props.show_in_taskbar ? Qt::Window : Qt::Dialog;
  if (!HasTitleBar(props)) return flags | Qt::FramelessWindowHint;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (props.control_box) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (props.control_box && props.min_button) flags |= Qt::WindowMinimizeButtonHint;
  if (props.control_box && props.max_button) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Escape in a menu closes it and leaves the menu bar in keyboard mode, where
// the arrows walk through the menus and drop them open over the play area
// while a game reads those same keys. Once a menu has closed and none other
// opened in its place, the keys go back to the window.
void GiveKeysBackWhenClosed(QMenu* menu, QMenuBar* bar) {
  QObject::connect(menu, &QMenu::aboutToHide, bar, [bar] {
    QTimer::singleShot(0, bar, [bar] {
      if (QApplication::activePopupWidget() || (!bar->hasFocus() && !bar->activeAction())) return;
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(bar, &escape);
    });
  });
}

bool first_window_placed = false;

keys::Held HeldOf(Qt::KeyboardModifiers modifiers) {
  return {(modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::AltModifier) != 0};
}

}  // namespace

// ---------------------------------------------------------------- Impl

void Form::Impl::AddTabStop(int index, QWidget* widget) {
  const auto at = std::upper_bound(tab_stops.begin(), tab_stops.end(), index,
                                   [](int i, const TabStop& stop) { return i < stop.index; });
  tab_stops.insert(at, TabStop{index, widget});
  QWidget* previous = nullptr;
  for (const TabStop& stop : tab_stops) {
    if (!stop.widget) continue;
    if (previous) QWidget::setTabOrder(previous, stop.widget);
    previous = stop.widget;
  }
}

void Form::Impl::FocusFirstTabStop() {
  for (const TabStop& stop : tab_stops) {
    QWidget* widget = stop.widget;
    if (widget && widget->isEnabled() && widget->isVisibleTo(window) &&
        (widget->focusPolicy() & Qt::TabFocus)) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  if (window) window->setFocus();
}

Form::Impl::~Impl() {
  if (hdc != 0) win::UnbindWindowSurface(hdc);
  for (const auto& connection : connections) QObject::disconnect(connection);
  if (client) client->Detach();
  if (window) {
    window->Detach();
    window->hide();
    window->deleteLater();
  }
}

Control::Impl::~Impl() {
  if (widget && clickable) {
    clickable->form = nullptr;
    clickable->on_click = nullptr;
  }
}

void Clickable::Fire() {
  if (!form || !on_click) return;
  // The handler may unload the window and with it this control.
  const std::function<void()> handler = on_click;
  internal::Dispatch(form, handler);
}

// ---------------------------------------------------------------- FormWindow

FormWindow::FormWindow(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), form_(&form) {}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && form_) internal::NoteActivated(*form_);
  return QWidget::event(event);
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!form_ || !DrawsOwnFrame(form_->impl().props)) return;
  QPainter painter(this);
  look::PaintDialogFrame(painter, rect());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The close button and Alt+F4 unload the window like Unload does; the
  // window goes (or stays) by the Unload handler's word, not by Qt's.
  event->ignore();
  if (!form_) return;
  Form* form = form_;
  internal::Dispatch(form, [form] { Unload(*form); });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (!form_) return QWidget::keyPressEvent(event);
  Form::Impl& impl = form_->impl();
  const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
  // Enter and Escape press the default and the cancel button when the focus
  // is on something that does not take them itself.
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      impl.default_button && impl.default_button->isEnabled() && impl.default_button->isVisible()) {
    impl.default_button->click();
    return;
  }
  if (plain && event->key() == Qt::Key_Escape && impl.cancel_button &&
      impl.cancel_button->isEnabled() && impl.cancel_button->isVisible()) {
    impl.cancel_button->click();
    return;
  }
  // Without key preview the window hears only the keys it gets itself, not
  // those a control had and let go.
  const QWidget* focus = QApplication::focusWidget();
  if (!impl.props.key_preview && (!focus || focus == this)) {
    const auto ascii =
        keys::KeyAsciiOf(event->key(), event->text().toStdString(), HeldOf(event->modifiers()));
    if (ascii) {
      Form* form = form_;
      std::int16_t key_ascii = *ascii;
      internal::Dispatch(form, [form, &key_ascii] { FormEvents::KeyPress(*form, key_ascii); });
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

namespace internal {

Form* FormOf(QObject* object) {
  if (auto* window = dynamic_cast<FormWindow*>(object)) return window->form();
  if (auto* qwindow = qobject_cast<QWindow*>(object)) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->windowHandle() == qwindow) return FormOf(widget);
    }
  }
  return nullptr;
}

bool PreviewKey(Form& form, QKeyEvent& event) {
  if (!form.impl().props.key_preview) return false;
  const auto ascii =
      keys::KeyAsciiOf(event.key(), event.text().toStdString(), HeldOf(event.modifiers()));
  if (!ascii) return false;
  std::int16_t key_ascii = *ascii;
  Form* target = &form;
  Dispatch(target, [target, &key_ascii] { FormEvents::KeyPress(*target, key_ascii); });
  // A handler that sets the code to 0 keeps the key from the controls.
  return key_ascii == 0;
}

}  // namespace internal

// ---------------------------------------------------------------- Form

Form::Form(const FormProps& props) : impl_(std::make_unique<Impl>()) {
  if (!internal::HaveApplication()) {
    throw RuntimeError(error::kInvalidCall,
                       "The window " + props.name + " needs a running program");
  }
  internal::WatchKeys();
  internal::WatchExposures();
  internal::WatchHandOvers();
  Impl& impl = *impl_;
  impl.props = props;
  impl.window = new FormWindow(*this, FlagsFor(props));
  impl.window->setObjectName(QString::fromStdString(props.name));
  impl.window->setWindowTitle(look::FromUtf8(props.caption));
  impl.client = new ClientArea(*this, impl.window);
  auto* layout = new QVBoxLayout(impl.window);
  const int frame = DrawsOwnFrame(props) ? look::kDialogFrameWidth : 0;
  layout->setContentsMargins(frame, frame, frame, frame);
  layout->setSpacing(0);
  layout->addWidget(impl.client);
  if (props.border != BorderStyle::kSizable) layout->setSizeConstraint(QLayout::SetFixedSize);
  if (!props.icon_resource.empty()) {
    internal::GiveWindowIcon(*impl.window, props.icon_resource);
  }
  impl.window->resize(impl.window->sizeHint());
  // The program's first window asks the window manager about its frame as
  // soon as it has its size, so that the answer comes while its picture is
  // decoded instead of being waited for when it shows. Later windows ask
  // when they show: they may be made to stay hidden.
  if (props.centred && !first_window_placed) {
    impl.window->adjustSize();
    internal::AskFrameMargins(*impl.window);
  }
  if (!props.picture_resource.empty()) SetPicture(LoadResPicture(props.picture_resource));
}

Form::~Form() {
  // The controls go first, while the window they live in still exists.
  controls_.clear();
  internal::ForgetActive(this);
}

bool Form::Visible() const { return impl_->window && impl_->window->isVisible(); }

void Form::SetVisible(bool visible) {
  Impl& impl = *impl_;
  if (!impl.window) return;
  if (!visible) {
    impl.window->hide();
    return;
  }
  if (!impl.placed) {
    impl.placed = true;
    first_window_placed = true;
    impl.window->adjustSize();
    if (impl.props.centred) internal::CentreOnScreen(*impl.window);
    impl.FocusFirstTabStop();
  }
  impl.window->show();
  impl.window->raise();
  impl.window->activateWindow();
}

void Form::Show() { SetVisible(true); }

bool Form::IsActive() const { return impl_->window && impl_->window->isActiveWindow(); }

const Picture& Form::GetPicture() const { return impl_->picture; }

void Form::SetPicture(const Picture& picture) {
  impl_->picture = picture;
  if (impl_->client) impl_->client->update();
}

win::HDC Form::hDC() {
  if (impl_->hdc == 0 && impl_->client) impl_->hdc = win::BindWindowSurface(*impl_->client);
  return impl_->hdc;
}

void Form::AddMenu(const MenuProps& props) {
  Impl& impl = *impl_;
  if (!impl.menu_bar) {
    impl.menu_bar = new QMenuBar(impl.window);
    impl.window->layout()->setMenuBar(impl.menu_bar);
  }
  QMenu* menu = impl.menu_bar->addMenu(look::FromUtf8(props.caption));
  menu->setObjectName(QString::fromStdString(props.name));
  GiveKeysBackWhenClosed(menu, impl.menu_bar);
  for (std::size_t i = 0; i < props.items.size(); ++i) {
    QAction* action = menu->addAction(look::FromUtf8(props.items[i].caption));
    switch (props.items[i].shortcut) {
      case Shortcut::kF2:
        action->setShortcut(QKeySequence(Qt::Key_F2));
        break;
      case Shortcut::kCtrlE:
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        break;
      case Shortcut::kNone:
        break;
    }
    // A shortcut belongs to its window: it does nothing while another
    // window of the program is active.
    action->setShortcutContext(Qt::WindowShortcut);
    impl.window->addAction(action);
    const auto index = static_cast<std::int16_t>(i);
    Form* form = this;
    auto handler = props.on_click;
    impl.connections.push_back(
        QObject::connect(action, &QAction::triggered, action, [form, handler, index] {
          internal::Dispatch(form, [&] {
            if (handler) handler(index);
          });
        }));
  }
  impl.window->resize(impl.window->sizeHint());
}

}  // namespace forms
