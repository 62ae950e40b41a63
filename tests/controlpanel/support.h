// A fresh program per test: start-up on the offscreen platform, with message boxes recorded
// instead of shown and every plot recorded as it starts.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "controlpanel/startup.h"
#include "platform/forms/application.h"

struct TBoxRecord {
  forms::TBoxKind kind;
  std::string caption, text;
};

struct TPlotRecord {
  double alpha, beta, x1, x2, y1, y2, t1, t2;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Window activation through the window system, then the events it queues.
  static void Activate(forms::TForm* form);
  // The window of `control` active with the focus in it.
  void FocusOn(forms::TControl* control);
  // Leaves whatever has the focus with the Tab key.
  void PressTab();
  void Type(forms::TControl* control, const std::string& text);
  // Empties a control's text the way a user would: select all, delete.
  void Clear(forms::TControl* control);

  // Pixels of the picture in a colour (red, green, blue).
  int CountColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
  bool PixelIs(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
  // Pixels where `image` (of the picture's size) and the picture differ.
  int DifferingPixels(const QImage& image) const;

  // The plots are drawn on the worker (the tests run a second time so).
  static bool OnTheWorker();
  // Runs the calls waiting on the windows' loop: a plot the document was asked for, and waits
  // for a plot on the worker to be shown.
  static void Settle();
  document::TDocument& Doc() const { return program->document; }

  std::unique_ptr<TProgram> program;  // outlives the application, as in the program
  std::unique_ptr<forms::TApplication> app;
  std::vector<TBoxRecord> boxes;
  std::vector<TPlotRecord> plots;
};

// The Czech words installed in Qt's application object for as long as it lives (made before the
// program, so that the windows are made in Czech).
class TCzechWords {
 public:
  TCzechWords();
  ~TCzechWords();
  TCzechWords(const TCzechWords&) = delete;
  TCzechWords& operator=(const TCzechWords&) = delete;
  QTranslator& Translator() { return translator_; }

 private:
  QTranslator translator_;
};

// Runs `act` on the modal dialog of kind T once one is shown: on a loaded machine a dialog opens
// later than any fixed delay assumes, and a dialog nobody answers would wait for ever. After ten
// seconds without one the test fails instead.
template <class T>
void WhenModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act = std::move(act)] {
    T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog && clock->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (dialog)
      act(dialog);
    else
      ADD_FAILURE() << "no dialog was shown";
  });
  timer->start(10);
}
