/*
 * Builds and takes down the program around each test, and drives it with the keys, focus changes
 * and window activations a user would cause. Hooks set in SetUp fill `boxes` and `plots`, which
 * the tests read afterwards. Plots may run on a worker, so helpers that can cause one mostly end
 * in Settle; after Type, Clear or FocusOn a test calls it itself where needed.
 */
#include "support.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdlib>

void ProgramTest::SetUp() {
  program = std::make_unique<TProgram>();
  app = std::make_unique<forms::TApplication>();
  app->MessageSink = [this](forms::TBoxKind kind, const std::string& caption,
                            const std::string& text) {
    boxes.push_back({kind, caption, text});
  };
  // The message sink is already in place here, so a box raised during start-up is recorded too.
  StartUp(*program);
  // Every plot on the windows' thread, however slow the build, unless a test asks otherwise;
  // run again with SPACECURVE_PLOTS=worker, every plot after the first on the worker.
  Control_Panel->BackgroundAfterMs = OnTheWorker() ? 0 : -1;
  Control_Panel->PlotStarted = [this] {
    const graph3d::TView3D& v = Draw3D->View;
    plots.push_back({v.Alpha, v.Beta, v.X1, v.X2, v.Y1, v.Y2, v.T1, v.T2});
  };
  QApplication::processEvents();
  plots.clear();
}

void ProgramTest::TearDown() {
  // The application goes first, then the events still waiting run while `program` exists, since it
  // must outlive the application.
  app.reset();
  QApplication::processEvents();
  program.reset();
}

bool ProgramTest::OnTheWorker() {
  const char* plots = std::getenv("SPACECURVE_PLOTS");
  return plots && std::string(plots) == "worker";
}

void ProgramTest::Settle() {
  QApplication::processEvents();
  // A plot on the worker is shown, and what it asks for next, before a test looks.
  while (Control_Panel && Control_Panel->Plotting()) {
    QTest::qWait(1);
    QApplication::processEvents();
  }
}

void ProgramTest::Activate(forms::TForm* form) {
  form->Widget()->activateWindow();
  // A failed ASSERT leaves only this function: the test itself goes on, without the Settle below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  Settle();
}

void ProgramTest::FocusOn(forms::TControl* control) {
  forms::TForm& form = control->Form();
  if (QApplication::activeWindow() != form.Widget()) Activate(&form);
  control->FocusWidget()->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), control->FocusWidget());
}

void ProgramTest::PressTab() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
}

void ProgramTest::Type(forms::TControl* control, const std::string& text) {
  FocusOn(control);
  QTest::keyClick(control->FocusWidget(), Qt::Key_End);
  QTest::keyClicks(control->FocusWidget(), QString::fromStdString(text));
}

void ProgramTest::Clear(forms::TControl* control) {
  FocusOn(control);
  // Selecting everything first makes the deletion one change, so a spin box plots once for it and
  // not once per character.
  QTest::keyClick(control->FocusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(control->FocusWidget(), Qt::Key_Delete);
}

int ProgramTest::CountColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  int n = 0;
  const raster::TBitmap& bm = Draw3D->View.Bitmap;
  for (int y = 0; y < bm.Height(); ++y)
    for (int x = 0; x < bm.Width(); ++x) n += PixelIs(x, y, r, g, b);
  return n;
}

bool ProgramTest::PixelIs(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  return Draw3D->View.Bitmap.Pixel(x, y) == raster::TColor{r, g, b};
}

int ProgramTest::DifferingPixels(const QImage& image) const {
  // One plain 8-bit format lets colours be compared whatever format the image came in; alpha is
  // not compared.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  int differ = 0;
  for (int y = 0; y < Draw3D->View.Bitmap.Height(); ++y)
    for (int x = 0; x < Draw3D->View.Bitmap.Width(); ++x) {
      const QRgb c = rgb.pixel(x, y);
      differ += !PixelIs(x, y, qRed(c), qGreen(c), qBlue(c));
    }
  return differ;
}

TCzechWords::TCzechWords() {
  // ASSERT macros cannot be used in a constructor, so a failed load is recorded and the test runs
  // on.
  if (!translator_.load(":/i18n/spacecurve_cs.qm")) ADD_FAILURE() << "no Czech words";
  QCoreApplication::installTranslator(&translator_);
}

TCzechWords::~TCzechWords() {
  QCoreApplication::removeTranslator(&translator_);
}
