// SPDX-License-Identifier: MIT
#include "platform/linux/forms/window_icon.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/linux/forms/first_exposure.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/look.h"
#include "platform/linux/forms/picture_decode.h"

namespace forms::internal {
namespace {

std::vector<QImage> DecodeSizes(const QStringList& paths) {
  std::vector<QImage> images;
  try {
    for (const QString& path : paths) {
      QImage image = ReadStoredPicture(path);
      // In the pixmaps' own format, so that they take the pixels as they are.
      if (!image.isNull()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
      images.push_back(std::move(image));
    }
  } catch (...) {
    images.clear();  // out of memory: the windows go without these sizes
  }
  return images;
}

// One icon set, decoded on a worker, each size as the window's pictures are;
// the first window that needs it waits for what is left of the work, on the
// main thread, where pixmaps are made.
class IconSizes {
 public:
  explicit IconSizes(QStringList paths)
      : decoding_(std::async(std::launch::async, DecodeSizes, std::move(paths))) {}

  const QIcon& Ready() {
    if (ready_) return *ready_;
    QIcon icon;
    for (QImage& image : decoding_.get()) {
      if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    ready_ = icon;
    return *ready_;
  }

 private:
  std::future<std::vector<QImage>> decoding_;
  std::optional<QIcon> ready_;
};

// Hands Qt the sizes once they are there. Qt asks only when it makes a
// window's icon, so setting it on the application and on the windows waits
// for nothing.
class DecodedIconEngine final : public QIconEngine {
 public:
  explicit DecodedIconEngine(std::shared_ptr<IconSizes> sizes) : sizes_(std::move(sizes)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    sizes_->Ready().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // At a ratio of 1: the caller has scaled the size for the screen already.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return sizes_->Ready().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmap(size, mode, state).size();
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return sizes_->Ready().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("KavrelDecodedIcon"); }
  QIconEngine* clone() const override { return new DecodedIconEngine(sizes_); }

 private:
  std::shared_ptr<IconSizes> sizes_;
};

QIcon MakeWindowIcon(std::string_view picture_name) {
  const QDir sizes(QStringLiteral(":/icons/") + look::FromUtf8(picture_name));
  QStringList paths;
  for (const QString& name : sizes.entryList(QDir::Files, QDir::Name)) {
    paths.push_back(sizes.filePath(name));
  }
  if (!paths.isEmpty()) {
    return QIcon(new DecodedIconEngine(std::make_shared<IconSizes>(std::move(paths))));
  }
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(LoadResPicture(picture_name).impl()->image));
  return icon;
}

// Kept while the application lives: pixmaps belong to it.
std::map<std::string, QIcon, std::less<>>& MadeIcons() {
  static auto* icons = new std::map<std::string, QIcon, std::less<>>;
  return *icons;
}

void ForgetMadeIcons() { MadeIcons().clear(); }

// The icons that wait for the first window of the application that runs.
struct HeldIcons {
  const QCoreApplication* application = nullptr;
  bool waiting = false;
  bool first_window_shown = false;
  std::optional<QIcon> for_all;
  std::vector<std::pair<QPointer<QWidget>, QIcon>> windows;
};

HeldIcons& Held() {
  static auto* held = new HeldIcons;
  if (held->application != QCoreApplication::instance()) {
    *held = HeldIcons{};
    held->application = QCoreApplication::instance();
  }
  return *held;
}

void GiveHeldIcons() {
  HeldIcons& held = Held();
  held.first_window_shown = true;
  if (held.for_all) QApplication::setWindowIcon(*held.for_all);
  for (auto& [window, icon] : held.windows) {
    if (window) window->setWindowIcon(icon);
  }
  held.for_all.reset();
  held.windows.clear();
}

// True when the icon must wait for the first window.
bool HoldIcons() {
  HeldIcons& held = Held();
  if (held.first_window_shown || !held.application) return false;
  if (!held.waiting) {
    held.waiting = true;
    WhenFirstWindowExposed(&GiveHeldIcons);
  }
  return !held.first_window_shown;
}

}  // namespace

QIcon WindowIcon(std::string_view picture_name) {
  auto& icons = MadeIcons();
  if (const auto found = icons.find(picture_name); found != icons.end()) return found->second;
  if (icons.empty()) qAddPostRoutine(ForgetMadeIcons);
  return icons.emplace(std::string(picture_name), MakeWindowIcon(picture_name)).first->second;
}

void GiveApplicationIcon(std::string_view picture_name) {
  QIcon icon = WindowIcon(picture_name);
  if (HoldIcons()) {
    Held().for_all = std::move(icon);
  } else {
    QApplication::setWindowIcon(icon);
  }
}

void GiveWindowIcon(QWidget& window, std::string_view picture_name) {
  QIcon icon = WindowIcon(picture_name);
  if (HoldIcons()) {
    Held().windows.emplace_back(&window, std::move(icon));
  } else {
    window.setWindowIcon(icon);
  }
}

}  // namespace forms::internal
