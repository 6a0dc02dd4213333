// Yardstick for start-up: the least a Qt Widgets program does to show a
// window, so that the game's time to its splash has something to be held to.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(397, 278);
  window.show();
  return app.exec();
}
