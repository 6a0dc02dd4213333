// SPDX-License-Identifier: MIT
// Windows: the frame, the client area with its Picture and device context,
// menus, activation, unloading and the one instance of each window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/forms/form_widgets.h"
#include "platform/forms/forms_internal.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/look.h"

namespace forms {
namespace {

Form* g_active_form = nullptr;  // the program's active window, as the events saw it

Qt::WindowFlags FlagsFor(const FormSpec& spec) {
  // Off the task bar, a window is a dialog that belongs to the program (Qt
  // makes it transient for the program's group): task bars leave those out.
  // A tool window would be left out too, but window managers pass it over
  // when they give the focus back after a message box.
  Qt::WindowFlags flags = spec.show_in_taskbar ? Qt::Window : Qt::Dialog;
  const bool title_bar = spec.border != BorderStyle::kNone &&
                         (!spec.caption.empty() || spec.control_box || spec.min_button ||
                          spec.max_button);
  if (!title_bar) return flags | Qt::FramelessWindowHint;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (spec.control_box) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (spec.control_box && spec.min_button) flags |= Qt::WindowMinimizeButtonHint;
  if (spec.control_box && spec.max_button) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

QColor BackgroundOf(const FormSpec& spec) {
  return spec.back_color ? look::ToQColor(*spec.back_color) : QColor::fromRgb(look::kButtonFace);
}

std::vector<detail::FormSlot*>& Slots() {
  static auto* all = new std::vector<detail::FormSlot*>;
  return *all;
}

// Forms still loaded when the process ends are left to the operating system:
// their Qt windows cannot be destroyed after the application has gone.
std::vector<Form*>& LeftAtExit() {
  static auto* left = new std::vector<Form*>;
  return *left;
}

std::vector<std::unique_ptr<Form>>& Graveyard() {
  static auto* graveyard = new std::vector<std::unique_ptr<Form>>;
  return *graveyard;
}

void Sweep() {
  auto& graveyard = Graveyard();
  std::vector<std::unique_ptr<Form>> idle;
  for (auto& form : graveyard) {
    if (form->impl().busy == 0) idle.push_back(std::move(form));
  }
  std::erase(graveyard, nullptr);
  idle.clear();  // destroyed here, outside every handler of theirs
  if (!graveyard.empty()) QTimer::singleShot(20, &Sweep);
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

// ---------------------------------------------------------------- ClientArea

ClientArea::ClientArea(Form& form, QWidget* parent)
    : QWidget(parent),
      form_(&form),
      pixels_(std::max(1, form.impl().spec.client_width),
              std::max(1, form.impl().spec.client_height), QImage::Format_RGB32) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  const bool fixed = form.impl().spec.border != BorderStyle::kSizable;
  if (fixed) {
    setFixedSize(form.impl().spec.client_width, form.impl().spec.client_height);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
  }
  RenderBackground(pixels_.rect());
}

QSize ClientArea::sizeHint() const {
  if (!form_) return QWidget::sizeHint();
  return {form_->impl().spec.client_width, form_->impl().spec.client_height};
}

win::PixelRows ClientArea::Pixels() {
  win::PixelRows rows;
  rows.first_row = reinterpret_cast<std::uint32_t*>(pixels_.bits());
  rows.width = pixels_.width();
  rows.height = pixels_.height();
  rows.stride_pixels = static_cast<int>(pixels_.bytesPerLine() / 4);
  return rows;
}

void ClientArea::Present(int x, int y, int width, int height) {
  const QRect area = QRect(x, y, width, height) & rect();
  if (area.isEmpty() || !isVisible()) return;
  presenting_ = true;
  repaint(area);
  presenting_ = false;
}

void ClientArea::RenderBackground(const QRect& area) {
  QPainter painter(&pixels_);
  painter.setClipRect(area);
  painter.fillRect(area, form_ ? BackgroundOf(form_->impl().spec) : QColor(Qt::black));
  if (form_ && !form_->impl().picture.IsEmpty()) {
    painter.drawImage(0, 0, form_->impl().picture.impl()->image);
  }
}

void ClientArea::paintEvent(QPaintEvent* event) {
  // A repaint that no blit asked for shows the Picture again: what a game
  // drew through the device context is not kept.
  if (!presenting_) RenderBackground(event->rect());
  QPainter painter(this);
  // Whole screen pixels per game pixel, never smoothed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(event->rect(), pixels_, event->rect());
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (size() == pixels_.size() || width() <= 0 || height() <= 0) return;
  pixels_ = QImage(size(), QImage::Format_RGB32);
  RenderBackground(pixels_.rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && form_) {
    Form* form = form_;
    internal::Dispatch(form, [form] { FormEvents::Click(*form); });
  }
}

// ---------------------------------------------------------------- FormWindow

FormWindow::FormWindow(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), form_(&form) {}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && form_) internal::NoteActivated(*form_);
  return QWidget::event(event);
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
  if (!impl.spec.key_preview && (!focus || focus == this)) {
    const auto ascii = keys::KeyAsciiOf(event->key(), event->text().toStdString(),
                                        event->modifiers() & Qt::ControlModifier);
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

void QuitIfNoWindowLeft() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const auto* window = dynamic_cast<FormWindow*>(widget);
    if (window && window->form() && window->isVisible()) return;
  }
  QCoreApplication::quit();
}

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
  if (!form.impl().spec.key_preview) return false;
  const auto ascii = keys::KeyAsciiOf(event.key(), event.text().toStdString(),
                                      event.modifiers() & Qt::ControlModifier);
  if (!ascii) return false;
  std::int16_t key_ascii = *ascii;
  Form* target = &form;
  Dispatch(target, [target, &key_ascii] { FormEvents::KeyPress(*target, key_ascii); });
  // A handler that sets the code to 0 keeps the key from the controls.
  return key_ascii == 0;
}

void NoteActivated(Form& form) {
  // Coming back from another program is no activation: only a change of
  // the active window within the program is.
  if (g_active_form == &form) return;
  g_active_form = &form;
  Form* target = &form;
  Dispatch(target, [target] { FormEvents::Activate(*target); });
}

void Bury(std::unique_ptr<Form> form) {
  if (!form) return;
  if (g_active_form == form.get()) g_active_form = nullptr;
  Graveyard().push_back(std::move(form));
  if (HaveApplication()) QTimer::singleShot(0, &Sweep);
}

void DestroyAllForms() {
  for (detail::FormSlot* slot : Slots()) slot->Release();
  for (auto& form : Graveyard()) form->impl().busy = 0;
  Sweep();
  g_active_form = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace internal

// ---------------------------------------------------------------- Form

Form::Form(const FormSpec& spec) : name_(spec.name), impl_(std::make_unique<Impl>()) {
  if (!internal::HaveApplication()) {
    throw RuntimeError(error::kInvalidCall, "The window " + spec.name + " needs a running program");
  }
  internal::WatchKeys();
  Impl& impl = *impl_;
  impl.spec = spec;
  impl.window = new FormWindow(*this, FlagsFor(spec));
  impl.window->setObjectName(QString::fromStdString(spec.name));
  impl.window->setWindowTitle(look::FromUtf8(spec.caption));
  impl.client = new ClientArea(*this, impl.window);
  auto* layout = new QVBoxLayout(impl.window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(impl.client);
  if (spec.border != BorderStyle::kSizable) layout->setSizeConstraint(QLayout::SetFixedSize);
  if (!spec.icon_resource.empty()) {
    const Picture icon = LoadResPicture(spec.icon_resource);
    impl.window->setWindowIcon(QIcon(QPixmap::fromImage(icon.impl()->image)));
  }
  if (!spec.picture_resource.empty()) SetPicture(LoadResPicture(spec.picture_resource));
  impl.window->resize(impl.window->sizeHint());
}

Form::~Form() {
  // The controls go first, while the window they live in still exists.
  controls_.clear();
  if (g_active_form == this) g_active_form = nullptr;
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
    impl.window->adjustSize();
    if (impl.spec.centered) {
      const QScreen* screen = QGuiApplication::primaryScreen();
      if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize size = impl.window->size();
        impl.window->move(available.center() - QPoint(size.width() / 2, size.height() / 2));
      }
    }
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

void Form::AddMenu(const MenuSpec& spec) {
  Impl& impl = *impl_;
  if (!impl.menu_bar) {
    impl.menu_bar = new QMenuBar(impl.window);
    impl.window->layout()->setMenuBar(impl.menu_bar);
  }
  QMenu* menu = impl.menu_bar->addMenu(look::FromUtf8(spec.caption));
  menu->setObjectName(QString::fromStdString(spec.name));
  for (std::size_t i = 0; i < spec.items.size(); ++i) {
    QAction* action = menu->addAction(look::FromUtf8(spec.items[i].caption));
    switch (spec.items[i].shortcut) {
      case Shortcut::kF2: action->setShortcut(QKeySequence(Qt::Key_F2)); break;
      case Shortcut::kCtrlE: action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E)); break;
      case Shortcut::kNone: break;
    }
    // A shortcut belongs to its window: it does nothing while another
    // window of the program is active.
    action->setShortcutContext(Qt::WindowShortcut);
    impl.window->addAction(action);
    const auto index = static_cast<std::int16_t>(i);
    Form* form = this;
    auto handler = spec.on_click;
    impl.connections.push_back(QObject::connect(action, &QAction::triggered, action,
        [form, handler, index] { internal::Dispatch(form, [&] { if (handler) handler(index); }); }));
  }
  impl.window->resize(impl.window->sizeHint());
}

void Unload(Form& form) {
  Form::Impl& impl = form.impl();
  if (impl.unloading) return;
  impl.unloading = true;
  std::int16_t cancel = 0;
  FormEvents::Unload(form, cancel);
  if (cancel != 0) {
    impl.unloading = false;
    return;
  }
  if (impl.window) impl.window->hide();
  for (detail::FormSlot* slot : Slots()) {
    if (slot->get() == &form) {
      slot->Release();
      break;
    }
  }
  if (g_active_form == &form) g_active_form = nullptr;
  // Whether any window is left is asked once the handler that unloaded this
  // one has had the chance to show the next.
  QTimer::singleShot(0, &internal::QuitIfNoWindowLeft);
}

// ---------------------------------------------------------------- FormSlot

namespace detail {

FormSlot::FormSlot() { Slots().push_back(this); }

FormSlot::~FormSlot() {
  std::erase(Slots(), this);
  if (form_) LeftAtExit().push_back(form_.release());
}

Form& FormSlot::Ensure() {
  if (!form_) form_ = Create();
  return *form_;
}

void FormSlot::Release() {
  if (form_) internal::Bury(std::move(form_));
}

}  // namespace detail
}  // namespace forms
